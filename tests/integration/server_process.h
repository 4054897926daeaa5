#pragma once
// The loopback device server run as a process of its own, the way a device on
// the network is a peer outside the program.

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace zov::integration {

class server_process {
public:
    // Starts the server for `device` with its state file in `data_dir`; ports
    // 0 are chosen by the system. Throws std::runtime_error when it does not
    // report its ports.
    server_process(std::string device, std::string data_dir, uint16_t control_port = 0,
                   uint16_t discovery_port = 0);
    // Stops a running server as stop() does.
    ~server_process();
    server_process(const server_process&) = delete;
    server_process& operator=(const server_process&) = delete;

    uint16_t control_port() const { return control; }
    uint16_t discovery_port() const { return discovery; }
    // The state file of the simulated device.
    std::string state_file(const std::string& file_name) const { return data_dir + "/" + file_name; }

    // Ends the server the way a user does (it saves its device's state);
    // true when it exited with status 0.
    bool stop();
    // Ends it at once, as a crash or a power cut would.
    void kill();

private:
    int wait();

    std::string data_dir;
    pid_t pid = -1;
    uint16_t control = 0, discovery = 0;
};

} // namespace zov::integration
