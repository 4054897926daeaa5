#include "app/start_up.h"

int main(int argc, char** argv) {
    zov3_app::prepare_process();
    zov3_app::zov_application application(argc, argv);
    return zov3_app::run(application);
}
