#pragma once
// The operating-system face of microphone capture: a list of capture devices
// and one opened device that captures mono 16-bit packets on its own thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zov::mini_pals::acap {

class audio_stream;

// One listed capture device.
struct AudioRecDevice {
    std::string name;
    uint16_t vendor_id = 0;  // 0 when not on USB
    uint16_t product_id = 0; // 0 when not on USB
    std::string device;      // the PCM to open; empty for the demonstration entry
};

class AudioRec {
public:
    virtual ~AudioRec() = default;
    // Makes sure the device and its level control are open.
    virtual void open() = 0;
    // Sets the input level (clamped into the device's range) and unmutes.
    virtual void set_level(float decibels) = 0;
    virtual void set_level_scalar(float level) = 0;
    virtual void set_level_16bit(unsigned level) = 0;
    // Starts the capture thread delivering packets to the sink.
    virtual void start(audio_stream* sink, int sample_rate) = 0;
    // Stops and joins the capture thread and releases the device; never throws.
    virtual void stop_and_wait() = 0;
    // True when both ids are non-zero.
    virtual bool usb_ids(uint16_t& vendor_id, uint16_t& product_id) = 0;
};

class AudioRecEnumerator {
public:
    virtual ~AudioRecEnumerator() = default;
    // Appends one entry per usable capture device, in system order.
    virtual void enumerate(std::vector<AudioRecDevice>& devices) = 0;
    // The recorder of a listed device, after a trial open that is let go at once:
    // the device is held only while a capture runs. Throws std::runtime_error
    // naming the device when it cannot be opened.
    virtual std::unique_ptr<AudioRec> open_by_name(const AudioRecDevice& device) = 0;
};

} // namespace zov::mini_pals::acap
