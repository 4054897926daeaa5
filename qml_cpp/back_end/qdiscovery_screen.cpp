/*
 * Lists the devices the shared discovery procedure reports and hands the picked one to the
 * connecting step. activate starts the search from a pool task; its callbacks switch to the GUI
 * thread, where add, refresh and remove change the list and mark_same_names labels look-alike
 * rows. The callbacks hold the shared link, not the screen, so one that arrives late finds a
 * cleared flag or pointer and does nothing. The link's mutex orders starting the search against
 * cancelling it.
 */
#include "qml_cpp/back_end/qdiscovery_screen.h"

#include "qml_cpp/back_end/back_end_core.h"

namespace zov3_qml_cpp {

// A device must meet each requirement that is set; with none set, any device passes. For pairing,
// a device with a secondary manager is still turned down when is_state_3 holds, the state the list
// labels as simulated.
bool discovery_filter::accepts(const zov::dev_info_t& device) const {
    if (require_firmware_update && (!device.has_firmware_manager() || device.is_state_3()))
        return false;
    if (require_measurement && !device.profile_flag())
        return false;
    if (require_pairing && (!device.has_secondary_manager() || device.is_state_3()))
        return false;
    return true;
}

QString qdiscovery_screen::demo_notice() const {
    // The mode the program runs in: a change in Preferences takes effect at the next start.
    if (!core_.settings().in_effect.is_demo_mode)
        return {};
    if (filter_.require_firmware_update)
        return tr("Demonstration mode has no simulated device to update: Firmware Update needs a real "
                  "device, connected to this computer or to its network.");
    if (filter_.require_pairing)
        return tr("Demonstration mode has no simulated speakers to pair: the Pairing Tool needs real "
                  "wireless speakers, connected to this computer over USB.");
    return {};
}

// The conversion to the base needs the complete back_end_core, which the header only declares, so
// the templated constructor calls this function instead.
back_end_base& qdiscovery_screen::owner_base(back_end_core& owner) {
    return owner;
}

void qdiscovery_screen::init() {
    link_->screen = this;
    connect(&back_button_, &qbutton::invoked, this, &qdiscovery_screen::back_button_clicked);
}

qdiscovery_screen::~qdiscovery_screen() {
    {
        // The pool task tests `searching` under the same mutex. Either it has started the search,
        // and the cancel here follows it, or it sees false later and never starts.
        std::lock_guard lock(link_->mutex);
        if (link_->searching)
            if (auto* proc = procedure())
                proc->cancel();
        link_->searching = false;
    }
    link_->screen = nullptr;
}

zov::discovery_and_query_proc* qdiscovery_screen::procedure() const {
    const auto& get = core_.procedures().discovery;
    return get ? get() : nullptr;
}

// Static, and it captures the link instead of the screen, so the callback can outlive the screen.
// run_sync waits for the change, which is why `device` can be captured by reference.
zov::discovery_and_query_proc::device_callback
qdiscovery_screen::reporter(context* gui, std::shared_ptr<link> shared, change member) {
    return [gui, shared, member](std::shared_ptr<const zov::dev_info_t> device) {
        gui->run_sync([&] {
            if (shared->screen && shared->searching)
                (shared->screen->*member)(device);
        });
    };
}

void qdiscovery_screen::activate() {
    // back_button_clicked and connect_to leave the button disabled, so it is enabled again each
    // time the screen is shown.
    if (!back_button_.enabled())
        back_button_.set_enabled(true);
    auto* proc = procedure();
    // Without a procedure the list stays empty, and Back still works.
    if (!proc)
        return;
    {
        // Raised before the task is queued; otherwise the task could run first, see false and
        // never start the search.
        std::lock_guard lock(link_->mutex);
        link_->searching = true;
    }
    context* gui = &core_.gui();
    auto found = reporter(gui, link_, &qdiscovery_screen::add);
    auto updated = reporter(gui, link_, &qdiscovery_screen::refresh);
    auto lost = reporter(gui, link_, &qdiscovery_screen::remove);
    // Errors are posted without waiting, unlike the device reports, so the reporting thread goes
    // on at once.
    auto failed = [gui, shared = link_](zov::discovery_and_query_proc::err_t err) {
        gui->post([shared, err] {
            if (shared->screen)
                shared->screen->error(err);
        });
    };
    // Started off the GUI thread; a deactivation before the task runs keeps it from starting.
    core_.pool().emplace([proc, shared = link_, found, updated, lost, failed] {
        // Held across the test and the start, so a cancel cannot slip in between and leave a
        // search running that nobody stops.
        std::lock_guard lock(shared->mutex);
        if (shared->searching)
            proc->start_discovery(found, updated, lost, failed, [] {});
    });
}

void qdiscovery_screen::deactivate() {
    {
        std::lock_guard lock(link_->mutex);
        if (link_->searching)
            if (auto* proc = procedure())
                proc->cancel();
        link_->searching = false;
    }
    // The rows go with the search; the next activation fills the list from its own reports.
    devices_.clear();
}

// Unlike the callbacks made by reporter, the three item_ methods do not look at `searching`, so
// they change the list whether or not a search runs.
void qdiscovery_screen::item_found(std::shared_ptr<const zov::dev_info_t> device) {
    core_.gui().run_sync([&] { add(device); });
}

void qdiscovery_screen::item_updated(std::shared_ptr<const zov::dev_info_t> device) {
    core_.gui().run_sync([&] { refresh(device); });
}

void qdiscovery_screen::item_lost(std::shared_ptr<const zov::dev_info_t> device) {
    core_.gui().run_sync([&] { remove(device); });
}

void qdiscovery_screen::add(const std::shared_ptr<const zov::dev_info_t>& device) {
    if (!device || !accepts(*device))
        return;
    // Demonstration devices go on top, the latest first; real devices follow in the order found.
    devices_.insert(device->is_state_3() ? 0 : devices_.count(), std::make_unique<qt_device_handle>(device));
    // The whole list is marked anew, since one new row can make a row that was unique until now
    // ambiguous.
    mark_same_names();
}

void qdiscovery_screen::mark_same_names() {
    const auto& items = devices_.items();
    // A simulated device says so; a real one gives its address (a network address, or the
    // USB or HID path), and its serial number where even that is shared.
    const auto first_mark = [](const qt_device_handle& row) {
        return row.device<zov::dev_info_t>()->is_state_3() ? qdiscovery_screen::tr("simulated") : row.path();
    };
    // Compares each row with the others. Two equal names at paths A and B are marked "A" and "B";
    // if both are at A with serial numbers 1 and 2, they become "A 1" and "A 2". A row with no
    // path shows its serial number alone.
    for (const auto& row : items) {
        QString mark;
        const QString own = first_mark(*row);
        bool shared_name = false, shared_mark = false;
        for (const auto& other : items) {
            if (other == row || other->friendly_name() != row->friendly_name() ||
                other->brand_name() != row->brand_name() || other->model_name() != row->model_name())
                continue;
            shared_name = true;
            shared_mark = shared_mark || first_mark(*other) == own;
        }
        if (shared_name) {
            mark = own;
            if ((shared_mark || mark.isEmpty()) && !row->serial_number().isEmpty())
                mark = mark.isEmpty() ? row->serial_number() : mark + " " + row->serial_number();
        }
        // Set even when empty, which removes the mark from a row whose namesake has gone.
        row->set_distinction(mark);
    }
}

int qdiscovery_screen::row_of(const zov::dev_info_t& device) const {
    const auto& items = devices_.items();
    // Matched by same_device and not by pointer, because refresh replaces the snapshot a row
    // holds.
    for (std::size_t row = 0; row < items.size(); ++row)
        if (items[row]->device<zov::dev_info_t>()->same_device(device))
            return static_cast<int>(row);
    return -1;
}

void qdiscovery_screen::refresh(const std::shared_ptr<const zov::dev_info_t>& device) {
    if (!device)
        return;
    // The row keeps its place and only its snapshot changes; an update for a device that is not
    // listed adds nothing.
    const int row = row_of(*device);
    if (row >= 0)
        devices_.items()[static_cast<std::size_t>(row)]->set_device(device);
    mark_same_names();
}

void qdiscovery_screen::remove(const std::shared_ptr<const zov::dev_info_t>& device) {
    if (!device)
        return;
    const int row = row_of(*device);
    if (row >= 0)
        devices_.remove_at(row);
    // The row left behind may now be the only one of its name and lose its mark.
    mark_same_names();
}

void qdiscovery_screen::error(zov::discovery_and_query_proc::err_t err) {
    QString title;
    QString message;
    switch (err) {
    case zov::discovery_and_query_proc::discovery_failed:
        title = tr("Network Error");
        message = tr("A network error has occurred. Please check your network connections.");
        break;
    case zov::discovery_and_query_proc::connect_failed:
        title = tr("Connection Error");
        message = tr("Unable to connect to the device");
        break;
    case zov::discovery_and_query_proc::device_query_failed:
        title = tr("Internal Error");
        message = tr("An internal error has occurred");
        break;
    case zov::discovery_and_query_proc::firmware_update_failed:
        title = tr("Update Error");
        message = tr("Unable to update the device");
        break;
    default:
        break;
    }
    // Captures the prompt and the texts but not the screen, which may be gone when this runs.
    // Codes outside the cases show an empty title and message.
    core_.gui().post([prompt = &prompt_, title, message] { prompt->show_ok(title, message); });
}

void qdiscovery_screen::back_button_clicked() {
    // Disabled before leaving, so a second click cannot go back twice.
    if (back_button_.enabled())
        back_button_.set_enabled(false);
    owner().go_back();
}

void qdiscovery_screen::connect_to(qt_device_handle* device) {
    if (!device)
        return;
    if (back_button_.enabled())
        back_button_.set_enabled(false);
    // Read from the row before connect_action_ runs, since deactivating this screen clears the
    // list and the row with it.
    auto chosen = device->device<zov::dev_info_t>();
    core_.selected_device = chosen;
    zov::device_description description{std::string(chosen->friendly_name()),
                                        std::string(chosen->model_name()), std::string(chosen->brand_name()),
                                        std::string(chosen->serial_number())};
    // The copy for the screens comes first, because the next line moves the description into the
    // document.
    device_.set(description);
    core_.document().info = std::move(description);
    // Comes last: the connecting step reads selected_device and the names in the document as soon
    // as it starts.
    connect_action_();
}

// The serial number is not compared, so another unit of the same model is listed too. The base
// test keeps the workflow's own requirements in force.
bool qreconnecting_to_screen::accepts(const zov::dev_info_t& device) const {
    const auto& wanted = device_information().description();
    return wanted.brand_name == device.brand_name() && wanted.model_name == device.model_name() &&
           qdiscovery_screen::accepts(device);
}

} // namespace zov3_qml_cpp
