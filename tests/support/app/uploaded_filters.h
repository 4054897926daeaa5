#pragma once
// The correction filters a simulated receiver of demonstration mode keeps after an upload (its
// committed coefficient slots, or the image its last finish started, saved with its state), decoded
// here by the device protocol's layout: the fixed-point or floating-point words of each section, the
// slot of each profile, sample rate and channel. Their magnitude response is computed here too, and
// compared with the correction the review's Curve Viewer shows for each profile and speaker; none of
// it goes through the program's packing, filter or response code.

#include <complex>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace zov::testing {

// One second-order section: (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2).
struct kept_section {
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
};

// How finely the device stores a section's numbers: each value within half its quantum.
enum class section_words {
    q29_q30, // generation 2: the numerator in steps of 1/536870911.75, the feedback of 1/1073741823.5
    float32, // generation 3: single-precision floating point
};

// One channel's filter at one sample rate, as the device holds it.
struct kept_filter {
    double rate = 0.0;
    double gain = 1.0;
    std::vector<kept_section> sections;
    section_words words = section_words::float32;
};

// The magnitude of the cascade at `hz`, in dB.
double response_db(const kept_filter& filter, double hz);
// How far the stored words' rounding can move that magnitude at `hz`, in dB: each number off by up to
// half its quantum, the effects added by their first-order sensitivity.
double rounding_db(const kept_filter& filter, double hz);

// A device's kept filters: per profile ("Profile 1") and speaker ("Front Left"), one filter a rate.
struct kept_filters {
    std::map<QString, std::map<QString, std::vector<kept_filter>>> profiles;
    // The rate the program designs its filters at (the highest the device takes): the Curve Viewer
    // shows the correction there.
    double design_rate = 0.0;
    // Fixed attenuation the device's upload puts before the correction (generation 2 halves the
    // first section), in dB; added back before comparing.
    double headroom_db = 0.0;
    // The speakers whose last two sections may be the device's fixed sections of an up-firing height.
    QStringList heights;
    QString not_decoded; // why nothing was decoded
};

// What the Curve Viewer plots as the correction of one profile and speaker: the frequencies (Hz) and
// levels (dB) of its points.
struct shown_curve {
    std::vector<double> hz, db;
};
// Per profile name and speaker name; a speaker the viewer showed no correction for has a curve of no
// points, one not looked at is absent.
using shown_corrections = std::map<QString, std::map<QString, shown_curve>>;

// `device_state` is the device's saved state; `document` the uploaded document's JSON (which profiles
// take another's correction, and the compact receiver's channel choice, `shown` tells by which
// speakers have a correction).
kept_filters decode_kept_filters(const QJsonObject& device_state, const QJsonObject& document,
                                 const shown_corrections& shown);

struct filter_comparison {
    // "Profile 1, Front Left correction at 63 Hz (192 kHz): the device's filter gives -4.2 dB, the
    // Curve Viewer shows -1.0 dB"; one line per speaker and rate, at its worst point.
    QStringList differences;
    int compared = 0; // speakers compared (a rate each)
    QString not_compared;
};

filter_comparison compare_filters(const QJsonObject& device_state, const QJsonObject& document,
                                  const shown_corrections& shown);

// The review's Curve Viewer read as a user reads it: opened by its button, the correction's check box
// ticked, each profile and speaker chosen from its drop-downs in turn, the correction's points read,
// closed with Done. `request` sends one UI driver request and returns its reply; `english` gives the
// English text of a shown one (the identity in an English program). `profiles` limits the profiles
// looked at to the first ones listed, `speakers` (given the shown speaker entries) picks those looked
// at. `wait` waits until what the view shows holds (the driver's `wait_until`), false when it never
// did. Empty, with `failure` set, when a step did not go as a user's would.
using driver_request = std::function<QJsonObject(const QJsonObject&)>;
using driver_wait = std::function<bool(const QString& what, const std::function<bool()>& done)>;
shown_corrections read_curve_viewer(const driver_request& request, const driver_wait& wait,
                                    const std::function<QString(const QString&)>& english, QString& failure,
                                    int profiles = 4,
                                    const std::function<QStringList(const QStringList&)>& speakers = {});

} // namespace zov::testing
