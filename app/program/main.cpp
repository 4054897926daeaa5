#include "app/start_up.h"
#include "core/heap_memory.h"
#ifdef ZOV_TEST_HOOKS
#include "app/test_hooks/test_hooks.h"
#endif

int main(int argc, char** argv) {
    // Before the first thread: the pool's workers share the heaps rather than keep one each.
    zov::limit_heap_arenas();
    zov3_app::prepare_process();
    zov3_app::zov_application application(argc, argv);
#ifdef ZOV_TEST_HOOKS
    // A test's hooks into the views, only when asked for by the environment.
    const auto hooks = zov3_app::install_test_hooks();
#endif
    return zov3_app::run(application);
}
