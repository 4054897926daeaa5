#pragma once
// The measurement-context query over a connected device's holder. Callbacks
// arrive on the holder's dispatcher; start, resume, cancel and the destructor
// are called from the screen's thread.

#include <functional>
#include <memory>
#include <string>

#include "procs/async_base.h"
#include "procs/auto_meas_context_proc.h"

namespace zov {

class auto_meas_context_proc_impl final : public connected_async_base<auto_meas_context_proc> {
public:
    using complete_callback = std::function<void(std::unique_ptr<measurement_context>, std::string model_id)>;

    auto_meas_context_proc_impl(std::shared_ptr<connection_holder> holder, error_callback on_error,
                                std::function<void()> on_canceled, complete_callback on_complete);
    ~auto_meas_context_proc_impl() override;

    void start() override;

private:
    last_report query();

    final_callback<std::unique_ptr<measurement_context>, std::string> on_complete;
};

} // namespace zov
