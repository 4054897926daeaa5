/*
 * Makes one capture enumerator on first use and keeps it, so the index given to a selection refers
 * to the same object that produced the list. Both ways of selecting end in select_by_serial, which
 * asks that enumerator for the handle.
 */
#include "procs/microphone_enumerator.h"

namespace zov {

microphone_enumerator_proc_impl::microphone_enumerator_proc_impl(std::shared_ptr<connection_holder> h,
                                                                 enumerator_factory f)
    : holder(std::move(h)), factory(std::move(f)) {
    // Calling an empty std::function throws, so the platform factory has to be in place before the
    // first start or selection.
    if (!factory)
        factory = [](std::vector<std::string> words) {
            return mini_pals::acap::make_capture_enumerator(std::move(words));
        };
}

std::vector<std::string> microphone_enumerator_proc_impl::device_name_words() {
    return {"ZOV", "Corvith", "Dalvren", "Veltrane", "RoomTune", "RoomTune Studio", "BassKit", "SubMic"};
}

std::vector<mini_pals::acap::microphone_info> microphone_enumerator_proc_impl::start() {
    if (!enumerator)
        enumerator = factory(device_name_words());
    // A null holder counts as a real device: the demonstration listing needs both a holder and its
    // is_demo flag.
    return enumerator->enumerate(holder && holder->is_demo);
}

std::shared_ptr<microphone_handle>
microphone_enumerator_proc_impl::select(unsigned index, mini_pals::acap::microphone_info info) {
    return select_by_serial(index, info, {}, {});
}

std::shared_ptr<microphone_handle>
microphone_enumerator_proc_impl::select_by_serial(unsigned index, mini_pals::acap::microphone_info info,
                                                  std::string device_name, std::string device_id) {
    if (!enumerator)
        enumerator = factory(device_name_words());
    return enumerator->make_handle(index, info, std::move(device_name), std::move(device_id));
}

} // namespace zov
