#include "tests/support/qt/visible_texts.h"

#include <tuple>
#include <utility>

#include <QQmlListReference>
#include <QQuickItem>

#include "tests/support/qt/test_language.h"

namespace zov::testing {
namespace {

// The owner's objectName, for a finding's place.
QString owner_name(QQuickItem* item) {
    QString owner;
    for (QQuickItem* up = item; up && owner.isEmpty(); up = up->parentItem())
        owner = up->objectName();
    return owner;
}

// The item's text as it reads on screen, and whether it is one.
bool shows_text(QQuickItem* item, QString& text) {
    if (!(item->inherits("QQuickText") || item->inherits("QQuickTextInput") ||
          item->inherits("QQuickTextEdit")))
        return false;
    text = item->property("text").toString();
    return !text.trimmed().isEmpty();
}

// What a user cannot read whole: text that does not fit its item and is neither
// elided nor wrapped, text that is elided (unless it is what the device or a file
// supplied, which may be), wrapped text taller than its box, and text outside the
// window or outside a clipping box that does not scroll.
void find_cut_texts(QQuickItem* item, const QRectF& visible, const QStringList& supplied, QStringList& out) {
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    QString text;
    if (shows_text(item, text) && item->inherits("QQuickText")) {
        const QRectF scene = item->mapRectToScene(item->boundingRect());
        const bool wraps = item->property("wrapMode").toInt() != 0;
        const bool elides = item->property("elide").toInt() != 0;
        // A text fitted to its box by shrinking shows how wide it ended up.
        const bool fitted = item->property("fontSizeMode").toInt() != 0;
        const qreal needed = fitted ? item->property("contentWidth").toReal() : item->implicitWidth();
        QString problem;
        if (item->property("truncated").toBool() && !supplied.contains(text.trimmed()))
            problem = QStringLiteral("elided");
        else if (!wraps && !elides && needed > item->width() + 1)
            problem = QStringLiteral("needs %1 of %2 px").arg(needed).arg(item->width());
        else if (wraps && !elides && item->property("contentHeight").toReal() > item->height() + 1)
            problem = QStringLiteral("needs %1 of %2 px high")
                          .arg(item->property("contentHeight").toReal())
                          .arg(item->height());
        else if (scene.left() < visible.left() - 1 || scene.right() > visible.right() + 1 ||
                 scene.top() < visible.top() - 1 || scene.bottom() > visible.bottom() + 1)
            problem = QStringLiteral("outside %1,%2 %3x%4")
                          .arg(visible.left())
                          .arg(visible.top())
                          .arg(visible.width())
                          .arg(visible.height());
        if (!problem.isEmpty())
            out << QStringLiteral("%1 \"%2\" (in %3) at %4,%5: %6")
                       .arg(item->objectName(), text.left(40), owner_name(item))
                       .arg(scene.left())
                       .arg(scene.top())
                       .arg(problem);
    }
    // What scrolls may reach past what shows; a box that clips but does not scroll cuts.
    QRectF inner = visible;
    if (item->inherits("QQuickFlickable"))
        inner = QRectF(-1e6, -1e6, 2e6, 2e6);
    else if (item->clip())
        inner = visible.intersected(item->mapRectToScene(item->boundingRect()));
    for (QQuickItem* child : item->childItems())
        find_cut_texts(child, inner, supplied, out);
}

// Every visible text that did not pass through the pseudo-language, with the
// titles of charts and their axes. What a text field holds is the user's or the
// device's own text (a configuration's name), never the program's.
void find_untranslated_texts(QQuickItem* item, const QStringList& supplied, QStringList& out) {
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    QStringList shown;
    QString text;
    if (shows_text(item, text) && !item->inherits("QQuickTextInput"))
        shown << text;
    if (item->inherits("QtCharts::DeclarativeChart")) {
        shown << item->property("title").toString();
        const QQmlListReference axes(item, "axes");
        for (int i = 0; i < axes.count(); ++i)
            if (axes.at(i)->property("visible").toBool())
                shown << axes.at(i)->property("titleText").toString();
    }
    for (const QString& one : shown) {
        // One character is a symbol (a close cross, an info "i"), not a word.
        if (one.trimmed().size() <= 1)
            continue;
        const QString left = untranslated_part(one, supplied);
        if (!left.isEmpty())
            out << QStringLiteral("\"%1\" (in %2): %3").arg(one.left(60), owner_name(item), left.left(60));
    }
    for (QQuickItem* child : item->childItems())
        find_untranslated_texts(child, supplied, out);
}

} // namespace

bool screen_case::pseudo() const {
    return std::string(language) == "pseudo";
}

std::string screen_case::name() const {
    return std::to_string(width) + "x" + std::to_string(height) + "_" + language;
}

std::vector<screen_case> checked_screens() {
    std::vector<screen_case> out;
    for (const auto& [width, height, panel] : {std::tuple{1280, 720, 0}, {1366, 768, 32}, {1920, 1080, 30}})
        for (const auto& [language, locale] : {std::pair{"en", "en_US"}, {"de", "de_DE"}, {"jv", "ja_JP"}})
            out.push_back({width, height, panel, language, locale});
    return out;
}

std::vector<screen_case> checked_screens(int width) {
    std::vector<screen_case> out;
    for (const auto& one : checked_screens())
        if (one.width == width)
            out.push_back(one);
    return out;
}

screen_case pseudo_screen() {
    return {1920, 1080, 30, "pseudo", "de_DE"};
}

QStringList cut_texts(QQuickItem* root, const QRectF& area, const QStringList& supplied) {
    QStringList out;
    find_cut_texts(root, area, supplied, out);
    return out;
}

QStringList untranslated_texts(QQuickItem* root, const QStringList& supplied) {
    QStringList out;
    find_untranslated_texts(root, supplied, out);
    return out;
}

} // namespace zov::testing
