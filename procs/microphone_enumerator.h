#pragma once
// Lists the attached measurement microphones for the selection screen and
// turns the chosen one into a microphone handle. Called from the screen's
// background job, one call at a time; the object has no lock.

#include <memory>
#include <string>
#include <vector>

#include "audio/capture_enumerator.h"
#include "audio/microphone_handle.h"
#include "device/connection/connection_holder.h"

namespace zov {

class microphone_enumerator {
public:
    virtual ~microphone_enumerator() = default;
    // The current microphones; only the demonstration one for a simulated device.
    virtual std::vector<mini_pals::acap::microphone_info> start() = 0;
    // A handle for entry `index` of the latest start(), without a calibration file.
    virtual std::shared_ptr<microphone_handle> select(unsigned index,
                                                      mini_pals::acap::microphone_info info) = 0;
    // The same for a microphone with its own calibration file (path and name).
    virtual std::shared_ptr<microphone_handle> select_by_serial(unsigned index,
                                                                mini_pals::acap::microphone_info info,
                                                                std::string device_name,
                                                                std::string device_id) = 0;
};

class microphone_enumerator_proc_impl final : public microphone_enumerator {
public:
    using enumerator_factory =
        std::function<std::unique_ptr<mini_pals::acap::capture_enumerator>(std::vector<std::string> words)>;

    // The capture enumerator is made on the first start(); the platform's by default.
    explicit microphone_enumerator_proc_impl(std::shared_ptr<connection_holder> holder,
                                             enumerator_factory factory = {});

    std::vector<mini_pals::acap::microphone_info> start() override;
    std::shared_ptr<microphone_handle> select(unsigned index, mini_pals::acap::microphone_info info) override;
    std::shared_ptr<microphone_handle> select_by_serial(unsigned index, mini_pals::acap::microphone_info info,
                                                        std::string device_name,
                                                        std::string device_id) override;

    // The device-name words handed to the capture enumerator.
    static std::vector<std::string> device_name_words();

private:
    std::shared_ptr<connection_holder> holder;
    enumerator_factory factory;
    std::unique_ptr<mini_pals::acap::capture_enumerator> enumerator;
};

} // namespace zov
