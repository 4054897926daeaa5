/*
 * Wraps the platform's capture enumerator so that listing is forced into demonstration mode while
 * handles still come from the platform, and gives the back end a factory that builds such
 * wrappers.
 */
#include "app/test_hooks/stand_in_microphone.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/capture_enumerator.h"
#include "qml_cpp/back_end/back_end.h"

namespace zov3_app {

namespace {

namespace acap = zov::mini_pals::acap;

// The platform's enumerator, listing as in demonstration mode.
class demonstration_capture final : public acap::capture_enumerator {
public:
    explicit demonstration_capture(std::unique_ptr<acap::capture_enumerator> platform)
        : platform_(std::move(platform)) {}

    // The caller's flag is dropped and true passed on, so the platform lists the same way
    // whichever value was asked for.
    std::vector<acap::microphone_info> enumerate(bool) override { return platform_->enumerate(true); }
    std::shared_ptr<zov::microphone_handle> make_handle(unsigned index, acap::microphone_info info,
                                                        std::string device_name,
                                                        std::string device_id) override {
        return platform_->make_handle(index, info, std::move(device_name), std::move(device_id));
    }

private:
    std::unique_ptr<acap::capture_enumerator> platform_;
};

} // namespace

void offer_demonstration_microphone(zov3_qml_cpp::back_end& back_end) {
    // Each call of the factory makes a new platform enumerator from the words it is given, and the
    // wrapper owns it.
    back_end.use_capture_enumerators([](std::vector<std::string> words) {
        return std::make_unique<demonstration_capture>(acap::make_capture_enumerator(std::move(words)));
    });
}

} // namespace zov3_app
