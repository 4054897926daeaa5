#pragma once
// What the user saw of the work on the step shown, read through its controls, held against a
// document read as its file holds it (the JSON the program writes), with the values worked out
// here as the controls would show them.

#include <vector>

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace zov3_app::walk {

// A slider of a step as shown: its label (the English texts it may be, where a translation
// serves several), where it stands and its range.
struct shown_slider {
    QStringList label;
    double value = 0;
    double from = 0;
    double to = 0;
};

// The sliders `shown` on the step named `step` ("Levels": the reference level, labelled "Level",
// and each speaker's trim by the speaker's name; "Targets": the profile-wide room curve) are those
// of one of the document's profiles: empty when they are, else how they differ from the profile
// closest to them.
QString sliders_differ(const QString& step, const std::vector<shown_slider>& shown,
                       const QJsonObject& document);

} // namespace zov3_app::walk
