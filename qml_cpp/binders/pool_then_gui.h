#pragma once
// Work the binders hand to the pool so that the GUI thread never waits: the
// computation runs on a pool thread, its result is posted to the GUI thread
// and applied there only while the object it belongs to (a page, a control)
// still exists. A computation that throws is logged and applies nothing.

#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include <QObject>
#include <QPointer>

#include "core/named_logger.h"
#include "core/worker_threadpool.h"
#include "qml_cpp/binders/qhelpers.h"

namespace zov3_qml_cpp {

void log_pool_failure(zov::named_logger* logger, const char* what, const std::exception& failure);

// Call on the GUI thread. `compute` returns the result by value; `apply`
// takes it by const reference. Both are kept in shared holders made here, so
// their captures (QPointers among them) are copied on the GUI thread only.
template <class Compute, class Apply>
void compute_then_apply(zov::worker_threadpool& pool, QObject* owner, zov::named_logger* logger,
                        const char* what, Compute compute, Apply apply) {
    using result_t = std::decay_t<std::invoke_result_t<Compute&>>;
    struct job {
        QPointer<QObject> owner;
        Compute compute;
        Apply apply;
    };
    auto shared = std::make_shared<job>(job{owner, std::move(compute), std::move(apply)});
    pool.emplace([shared, logger, what] {
        std::shared_ptr<const result_t> result;
        try {
            result = std::make_shared<const result_t>(shared->compute());
        } catch (const std::exception& failure) {
            log_pool_failure(logger, what, failure);
            return;
        }
        qhelpers::post([shared, result] {
            if (shared->owner)
                shared->apply(*result);
        });
    });
}

} // namespace zov3_qml_cpp
