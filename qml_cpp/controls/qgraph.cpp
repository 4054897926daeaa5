/*
 * Drives a Qt Charts view from C++. setup() takes the view and its three category axes, looks up
 * the view's methods by name, and later calls go through those handles. The chart itself is asked
 * for a plot by name, while lists of keys, names and colours mirror the plots. Frequencies lie on
 * the x axis as log10 of Hz, levels on a main and a secondary y axis. The zoom step, the axis
 * ranges and the plot size decide which ticks become labels, so the labels are rebuilt after these
 * change. Plot calls made before setup() return without effect.
 */
#include "qml_cpp/controls/qgraph.h"

#include <algorithm>
#include <cmath>

#include <QDebug>
#include <QFontMetricsF>
#include <QMetaObject>
#include <QPen>
#include <QQmlEngine>
#include <QtCharts/QLineSeries>

#include "qml_cpp/base/string_helper.h"
#include "qml_cpp/controls/graph_ticks.h"

namespace zov3_qml_cpp {
namespace {

using QtCharts::QAbstractAxis;
using QtCharts::QAbstractSeries;
using QtCharts::QCategoryAxis;
using QtCharts::QXYSeries;

constexpr int line_series_type = 0;
constexpr double zoom_factor = 1.5;
// The height of the level axis at home: set_max(10) shows -40 to 10. The secondary axis covers at
// least the same span, so a dB is equally tall on both until a plot needs more room.
constexpr double level_span_db = 50.0;
constexpr double secondary_min = -10.0;
constexpr double secondary_max = 40.0;
constexpr double secondary_label_step = 10.0;
constexpr double drag_min_x = 1.0;               // 10 Hz
constexpr double drag_max_x = 4.477121254719663; // log10(30 kHz)
constexpr double drag_level_limit = 150.0;
// Start values of the category axes, in axis units. They lie below the first ticks, log10(15) =
// 1.18 and -200, so that the first category has room.
constexpr double x_start_value = 0.0;
constexpr double y_start_value = -210.0;
// Matches the min_zoom_step of the entries in level_ticks_fine(). Switching to that table at a
// lower step would leave the axis bare, as append_labels() would filter out every entry.
constexpr unsigned fine_level_step = 4;

// The first method called `name` whose parameter types are `types` (the
// chart's own spelling of its pointer types is not ours, so only the count
// and the plain types are compared).
QMetaMethod find_method(const QMetaObject* meta, const char* name, const QList<int>& plain_types, int count) {
    // plain_types covers the leading parameters: {Int, QString} with a count of 4 checks two types
    // and leaves the two axis pointers unchecked. The types also tell overloads apart, such as
    // series(QString) and series(int).
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        if (m.name() != name || m.parameterCount() != count)
            continue;
        bool match = true;
        for (int p = 0; p < plain_types.size() && match; ++p)
            match = m.parameterType(p) == plain_types[p];
        if (match)
            return m;
    }
    // An invalid method stands for "not found"; invoke() turns it down and returns false.
    return {};
}

// Calls `method` on `target` directly; arguments are addresses of values of
// the method's own parameter types, `result` that of its return type.
bool invoke(QObject* target, const QMetaMethod& method, void* result, std::initializer_list<void*> args) {
    // The array below has four slots, so a call may pass at most four arguments.
    if (!target || !method.isValid() || method.parameterCount() != int(args.size()))
        return false;
    // The generic arguments point into these byte arrays, so the list has to live until the call
    // is over. Using the method's own type names lets Qt's check of the argument types pass, which
    // makes the caller responsible for passing addresses of the right types.
    const QList<QByteArray> types = method.parameterTypes();
    QGenericArgument a[4];
    int i = 0;
    for (void* arg : args) {
        a[i] = QGenericArgument(types[i].constData(), arg);
        ++i;
    }
    const QGenericReturnArgument r =
        result ? QGenericReturnArgument(method.typeName(), result) : QGenericReturnArgument();
    // A direct connection runs the method before invoke() returns, so the addresses of the
    // callers' locals stay valid throughout. Unused slots are empty arguments, which Qt ignores.
    return method.invoke(target, Qt::DirectConnection, r, a[0], a[1], a[2], a[3]);
}

// Runs over the whole table although some of its labels may not be on the axis; remove() passes
// over those.
void remove_labels(QCategoryAxis& axis, const std::vector<graph_tick>& table) {
    for (const auto& tick : table)
        axis.remove(tick.label);
}

// Labels `length` pixels of the axis with the ticks of the zoom step, coarser ones first. A label
// that would come closer to one already placed than it takes (its width along the frequency axis,
// the line height along a level axis, and a gap) is left out: a small chart shows fewer ticks
// rather than labels cut short or run together. A length not yet known places every tick.
void append_labels(QCategoryAxis& axis, const std::vector<graph_tick>& table, unsigned zoom_step,
                   double (*position)(double), double length, bool horizontal) {
    const double lo = axis.min();
    const double hi = axis.max();
    const QFontMetricsF metrics(axis.labelsFont());
    const double gap = metrics.averageCharWidth() / 2;
    // Pixels per axis unit. The home range of 15 Hz to 20 kHz spans 3.125 units, so 625 px give
    // about 200 px per unit, and 15 and 20 Hz stand 0.125 units or 25 px apart. Zero means the
    // spacing is unknown and turns the check below off.
    const double per_unit = length > 0 && hi > lo ? length / (hi - lo) : 0.0;
    std::vector<const graph_tick*> wanted;
    for (const auto& tick : table) {
        const double at = position(tick.value);
        if (at >= lo && at <= hi && tick.min_zoom_step <= zoom_step)
            wanted.push_back(&tick);
    }
    // Ticks of lower steps claim their place first. The sort is stable, so ticks of one step stay
    // in the ascending order of the table.
    std::stable_sort(wanted.begin(), wanted.end(), [](const graph_tick* a, const graph_tick* b) {
        return a->min_zoom_step < b->min_zoom_step;
    });
    const auto extent = [&](const graph_tick& tick) {
        return horizontal ? metrics.horizontalAdvance(tick.label) : metrics.height();
    };
    std::vector<const graph_tick*> placed;
    for (const graph_tick* tick : wanted) {
        const bool clear =
            per_unit == 0.0 || std::none_of(placed.begin(), placed.end(), [&](const graph_tick* other) {
                const double apart = std::abs(position(tick->value) - position(other->value)) * per_unit;
                // Two labels of 20 and 30 px with a gap of 3 px need 33 px between their ticks.
                // Half of one plus half of the other is at most the larger, so labels centred on
                // their ticks do not overlap.
                return apart < std::max(extent(*tick), extent(*other)) + gap;
            });
        if (clear)
            placed.push_back(tick);
    }
    // Back to ascending order, because QCategoryAxis::append() ignores a category whose end value
    // is not above the last one.
    std::sort(placed.begin(), placed.end(),
              [](const graph_tick* a, const graph_tick* b) { return a->value < b->value; });
    for (const graph_tick* tick : placed)
        axis.append(tick->label, position(tick->value));
}

double as_log10(double hz) {
    return std::log10(hz);
}
double as_is(double db) {
    return db;
}

} // namespace

std::shared_ptr<qgraph> qgraph::create(const QString& title) {
    auto* graph = new qgraph(title);
    // Its owners decide its life, never the views' garbage collector.
    QQmlEngine::setObjectOwnership(graph, QQmlEngine::CppOwnership);
    // Posted calls may still hold the object when the last owner lets go.
    return std::shared_ptr<qgraph>(graph, [](qgraph* g) { g->deleteLater(); });
}

qgraph::qgraph(const QString& title)
    : title_(title), x_axis_title_(tr("Frequency (Hz)")), y_axis_title_(tr("dB")),
      secondary_axis_title_(tr("Correction (dB)")), home_x_range_(std::log10(15.0), std::log10(20000.0)) {
    qDebug().nospace() << "qgraph(): " << static_cast<const void*>(this);
}

qgraph::~qgraph() {
    qDebug().nospace() << "~qgraph(): " << static_cast<const void*>(this);
}

// Signals even when the title stays the same, unlike set_valid().
void qgraph::set_title(const QString& title) {
    title_ = title;
    emit title_changed();
}

void qgraph::set_valid(bool valid) {
    if (valid_ == valid)
        return;
    valid_ = valid;
    emit valid_changed(valid);
}

bool qgraph::is_set_up() const {
    return chart_view_ && x_axis_ && y_axis_ && secondary_axis_;
}

// May be called again with another chart, or with a null for any argument to detach: then the
// method handles are dropped and the graph turns invalid.
void qgraph::setup(QObject* chartView, QCategoryAxis* axisX, QCategoryAxis* axisY,
                   QCategoryAxis* yAxisEQCurve) {
    // Comes first so that a former chart can no longer trigger a relabelling of the new axes.
    QObject::disconnect(plot_area_watch_);
    chart_view_ = chartView;
    x_axis_ = axisX;
    y_axis_ = axisY;
    secondary_axis_ = yAxisEQCurve;
    if (!is_set_up()) {
        methods_ = {};
        set_valid(false);
        return;
    }
    const QMetaObject* meta = chartView->metaObject();
    const int qreal_type = qMetaTypeId<qreal>();
    methods_.series = find_method(meta, "series", {QMetaType::QString}, 1);
    methods_.series_at = find_method(meta, "series", {QMetaType::Int}, 1);
    methods_.create_series = find_method(meta, "createSeries", {QMetaType::Int, QMetaType::QString}, 4);
    methods_.remove_series = find_method(meta, "removeSeries", {}, 1);
    methods_.remove_all_series = find_method(meta, "removeAllSeries", {}, 0);
    methods_.zoom = find_method(meta, "zoom", {qreal_type}, 1);
    methods_.zoom_reset = find_method(meta, "zoomReset", {}, 0);
    methods_.scroll_up = find_method(meta, "scrollUp", {qreal_type}, 1);
    methods_.scroll_down = find_method(meta, "scrollDown", {qreal_type}, 1);
    methods_.scroll_left = find_method(meta, "scrollLeft", {qreal_type}, 1);
    methods_.scroll_right = find_method(meta, "scrollRight", {qreal_type}, 1);
    // -1 if the view has no such signal; the labels are then not refitted on a resize. The slot is
    // looked up by its text, so renaming on_plot_area_changed() means changing the string too.
    const int plot_area_signal = meta->indexOfSignal("plotAreaChanged(QRectF)");
    if (plot_area_signal >= 0)
        plot_area_watch_ =
            connect(chartView, meta->method(plot_area_signal), this,
                    staticMetaObject.method(staticMetaObject.indexOfSlot("on_plot_area_changed()")));
    labelled_size_ = plot_area().size();

    set_valid(true);
    secondary_axis_->setVisible(false);
    zoom_step_ = 0;
    plot_count_ = 0;
    secondary_plot_count_ = 0;
    // Takes over the named series the chart already shows, so the lists match it from the start.
    read_plots_from_chart();
    home_x_range_ = {std::log10(15.0), std::log10(20000.0)};
    x_axis_->setRange(home_x_range_.first, home_x_range_.second);
    // Must follow setRange(): append_labels() reads the axis limits to choose the ticks.
    rebuild_ticks();
}

// Null if the chart has no such series, if it is not an XY series, or if the call itself fails,
// since found then keeps its null.
QXYSeries* qgraph::find_series(const QString& name) const {
    QObject* found = nullptr;
    QString n = name;
    invoke(chart_view_, methods_.series, &found, {&n});
    return qobject_cast<QXYSeries*>(found);
}

QXYSeries* qgraph::create_series(const QString& name, QCategoryAxis* axis_y, const QColor& color) {
    QObject* created = nullptr;
    int type = line_series_type;
    QString n = name;
    // invoke() needs the address of a variable of the parameter's own type, so the axes are first
    // converted to base class pointers.
    QAbstractAxis* ax = x_axis_;
    QAbstractAxis* ay = axis_y;
    invoke(chart_view_, methods_.create_series, &created, {&type, &n, &ax, &ay});
    auto* series = qobject_cast<QXYSeries*>(created);
    if (!series) {
        qDebug() << "Error: createSeries null series";
        return nullptr;
    }
    series->setPen(QPen(QBrush(color, Qt::SolidPattern), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    plot_added(name, color);
    return series;
}

// The three lists run in parallel: one index means one plot in each. The key is the raw name used
// for lookup, next to the text to display and the colour as "#rrggbb". Change them together and
// signal afterwards.
void qgraph::plot_added(const QString& name, const QColor& color) {
    plot_keys_.append(name);
    plot_names_.append(string_helper::plot_text(name));
    plot_colors_.append(color.name());
    emit plots_changed();
}

void qgraph::plot_removed(const QString& name) {
    // Done before the lookup, so the levels are forgotten even if the plot is missing from the
    // lists.
    secondary_levels_.erase(name);
    const int index = plot_keys_.indexOf(name);
    if (index < 0)
        return;
    plot_keys_.removeAt(index);
    plot_names_.removeAt(index);
    plot_colors_.removeAt(index);
    emit plots_changed();
}

// The secondary range goes back to its default even without plots; the signal is kept for a list
// that really had entries.
void qgraph::clear_plots() {
    secondary_levels_.clear();
    secondary_range_ = {secondary_min, secondary_max};
    if (plot_keys_.isEmpty())
        return;
    plot_keys_.clear();
    plot_names_.clear();
    plot_colors_.clear();
    emit plots_changed();
}

void qgraph::read_plots_from_chart() {
    clear_plots();
    const int count = chart_view_->property("count").toInt();
    for (int i = 0; i < count; ++i) {
        QObject* found = nullptr;
        int index = i;
        invoke(chart_view_, methods_.series_at, &found, {&index});
        // The view's own placeholders are hidden and have no name.
        if (auto* series = qobject_cast<QXYSeries*>(found);
            series && series->isVisible() && !series->name().isEmpty())
            plot_added(series->name(), series->color());
    }
}

// Widens the secondary axis to whole tens around the levels of its plots. Levels from -23 to 12
// give a low of -30, a top label of 20 and the range -30 to 20. Levels from -3 to 6 give -10 to
// 40, with labels ending at +10. Levels from -3 to 47 stretch the range to -10 to 50.
void qgraph::fit_secondary_axis() {
    double low = secondary_min;
    double top_label = secondary_label_step;
    for (const auto& [name, levels] : secondary_levels_) {
        low = std::min(low, secondary_label_step * std::floor(levels.first / secondary_label_step));
        top_label =
            std::max(top_label, secondary_label_step * std::ceil(levels.second / secondary_label_step));
    }
    const std::pair<double, double> range{low, std::max(low + level_span_db, top_label)};
    // The second condition lets the first fit through: the default range may already match while
    // the axis has no labels yet.
    if (range == secondary_range_ && !secondary_axis_->categoriesLabels().isEmpty())
        return;
    secondary_range_ = range;
    // The old labels must go before new ones are added, since append() takes increasing end
    // values. categoriesLabels() returns a copy, so removing inside the loop is fine.
    for (const QString& label : secondary_axis_->categoriesLabels())
        secondary_axis_->remove(label);
    secondary_axis_->setStartValue(low);
    // Multiples of ten are exact in a double, so the loop reaches top_label without rounding
    // trouble.
    for (double at = low; at <= top_label; at += secondary_label_step)
        secondary_axis_->append(at > 0 ? QStringLiteral("+%1").arg(at) : QStringLiteral("%1").arg(at), at);
    secondary_axis_->setRange(range.first, range.second);
}

// The points are passed on unconverted, so x must already be log10 of the frequency (1000 Hz is
// 3). An existing plot keeps its pen: the colour counts only when the series is created.
void qgraph::add_or_replace_plot(const QString& plot_name, const QVector<QPointF>& plot_points,
                                 const QColor& color) {
    if (!is_set_up()) {
        qDebug() << "Error: qgraph::add_or_replace_plot graph not setup";
        return;
    }
    QXYSeries* series = find_series(plot_name);
    if (!series) {
        series = create_series(plot_name, y_axis_, color);
        if (!series)
            return;
        ++plot_count_;
    }
    series->replace(plot_points);
}

void qgraph::replace_plot_secondary(const QString& plot_name, const QVector<QPointF>& plot_points,
                                    const QColor& color) {
    if (!is_set_up()) {
        qDebug() << "Error: qgraph::replace_plot_secondary graph not setup";
        return;
    }
    QXYSeries* series = qobject_cast<QtCharts::QLineSeries*>(find_series(plot_name));
    if (!series) {
        // A new secondary plot starts from the home view. restore() leaves the labels alone, hence
        // the rebuild right after it.
        restore();
        rebuild_ticks();
        series = create_series(plot_name, secondary_axis_, color);
        if (!series)
            return;
        ++plot_count_;
        ++secondary_plot_count_;
        secondary_axis_->setVisible(true);
    }
    series->replace(plot_points);
    // Without points minmax_element() returns the end iterator, which must not be dereferenced. An
    // emptied plot therefore keeps the levels recorded before.
    if (!plot_points.isEmpty()) {
        auto [lowest, highest] =
            std::minmax_element(plot_points.begin(), plot_points.end(),
                                [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
        secondary_levels_[plot_name] = {lowest->y(), highest->y()};
    }
    fit_secondary_axis();
}

bool qgraph::remove_plot(const QString& plot_name) {
    if (!is_set_up()) {
        qDebug() << "Error: qgraph::remove_plot graph not setup";
        return false;
    }
    QXYSeries* series = find_series(plot_name);
    if (!series)
        return false;
    // remove_series gets the address of this base class pointer, for the same reason as the axes
    // in create_series().
    QAbstractSeries* removed = series;
    invoke(chart_view_, methods_.remove_series, nullptr, {&removed});
    // The chart gives a removed series back to its caller.
    if (!series->parent())
        series->deleteLater();
    // Series taken over in setup() were not counted, so the count may already be zero here.
    if (plot_count_ > 0)
        --plot_count_;
    plot_removed(plot_name);
    return true;
}

// The name must belong to a plot made by replace_plot_secondary(), as the axis of the series is
// not checked. If nothing was removed, the secondary count stays.
void qgraph::remove_plot_secondary(const QString& plot_name) {
    if (!remove_plot(plot_name))
        return;
    if (secondary_plot_count_ > 0)
        --secondary_plot_count_;
    if (secondary_plot_count_ == 0)
        secondary_axis_->setVisible(false);
    else
        fit_secondary_axis();
}

void qgraph::remove_all() {
    if (!is_set_up())
        return;
    invoke(chart_view_, methods_.remove_all_series, nullptr, {});
    plot_count_ = 0;
    secondary_plot_count_ = 0;
    secondary_axis_->setVisible(false);
    clear_plots();
}

void qgraph::set_max(double max) {
    if (!is_set_up()) {
        qDebug() << "Error: qgraph::set_max graph not setup";
        return;
    }
    // Remembered as well as applied, because restore() returns to this range after zooming or
    // dragging.
    home_y_range_ = {max - level_span_db, max};
    y_axis_->setRange(home_y_range_.first, home_y_range_.second);
    rebuild_y_ticks();
}

void qgraph::call_chart(const QMetaMethod& method, double argument) {
    qreal value = argument;
    // An invalid method reports no parameters, goes to the second branch and is rejected by
    // invoke().
    if (method.parameterCount() == 1)
        invoke(chart_view_, method, nullptr, {&value});
    else
        invoke(chart_view_, method, nullptr, {});
}

// Takes the zoom back and puts the axes on their home ranges, but does not touch the labels;
// callers follow it with rebuild_ticks().
void qgraph::restore() {
    if (!is_set_up())
        return;
    if (zoom_step_ != 0) {
        zoom_step_ = 0;
        call_chart(methods_.zoom_reset);
    }
    // Needed besides the zoom reset, because dragging and panning move the axes at zoom step 0
    // too.
    if (plot_count_ > 0) {
        x_axis_->setRange(home_x_range_.first, home_x_range_.second);
        y_axis_->setRange(home_y_range_.first, home_y_range_.second);
        secondary_axis_->setRange(secondary_range_.first, secondary_range_.second);
    }
}

void qgraph::reset_graph() {
    if (!is_set_up())
        return;
    restore();
    rebuild_ticks();
}

void qgraph::zoom_in() {
    if (zoom_step_ >= max_zoom_step || plot_count_ == 0)
        return;
    call_chart(methods_.zoom, zoom_factor);
    // Raised before the rebuild, which filters the ticks by it. Four steps of 1.5 shrink the range
    // about 5.06 times, so 50 dB become roughly 10 dB, and that is where the 1 dB ticks take over.
    ++zoom_step_;
    rebuild_ticks();
}

void qgraph::zoom_out() {
    if (zoom_step_ <= min_zoom_step)
        return;
    // The last step back uses the stored home ranges instead of scaling by 1/1.5, which would
    // leave the view wherever it had been dragged.
    if (zoom_step_ == 1) {
        restore();
        rebuild_ticks();
        return;
    }
    call_chart(methods_.zoom, 1.0 / zoom_factor);
    --zoom_step_;
    rebuild_ticks();
}

// Sets the point from which the next drag is measured. Without it the first movement would count
// from where the previous drag ended.
void qgraph::setMousePoint(int x, int y) {
    last_mouse_x_ = x + 5;
    last_mouse_y_ = y;
}

// Turns a vertical drag into scrolling so the content follows the pointer: y grows downwards, so a
// positive dy scrolls up to higher levels. The limit is tested before the scroll, so with the top
// at 149 dB a movement is still carried out in full and may pass 150.
void qgraph::onMouseYChanged(double mouseY) {
    if (plot_count_ == 0 || !is_set_up())
        return;
    const double dy = mouseY - last_mouse_y_;
    // Updated even if the limit blocks the scroll, so a drag in the other direction takes effect
    // at once.
    last_mouse_y_ = mouseY;
    if (dy > 0 && y_axis_->max() < drag_level_limit)
        scroll(methods_.scroll_up, dy, true);
    else if (dy < 0 && y_axis_->min() > -drag_level_limit)
        scroll(methods_.scroll_down, -dy, true);
}

// The horizontal counterpart: moving right scrolls towards lower frequencies while the left end is
// above 10 Hz, moving left towards higher ones while the right end is below 30 kHz.
void qgraph::onMouseXChanged(double mouseX) {
    if (plot_count_ == 0 || !is_set_up())
        return;
    const double dx = mouseX - last_mouse_x_;
    last_mouse_x_ = mouseX;
    if (dx > 0 && x_axis_->min() > drag_min_x)
        scroll(methods_.scroll_left, dx, false);
    else if (dx < 0 && x_axis_->max() < drag_max_x)
        scroll(methods_.scroll_right, -dx, false);
}

// Relabels just the axis that moved. The scroll comes first, because the new labels depend on the
// new limits.
void qgraph::scroll(const QMetaMethod& method, double pixels, bool level_axis) {
    call_chart(method, pixels);
    if (level_axis)
        rebuild_y_ticks();
    else
        rebuild_x_ticks();
}

// The pan methods go straight to scroll(): unlike dragging, they apply no level or frequency limit
// and do not require a plot.
void qgraph::panUp(double pixels) {
    if (is_set_up())
        scroll(methods_.scroll_up, pixels, true);
}

void qgraph::panDown(double pixels) {
    if (is_set_up())
        scroll(methods_.scroll_down, pixels, true);
}

void qgraph::panLeft(double pixels) {
    if (is_set_up())
        scroll(methods_.scroll_left, pixels, false);
}

void qgraph::panRight(double pixels) {
    if (is_set_up())
        scroll(methods_.scroll_right, pixels, false);
}

void qgraph::rebuild_x_ticks() {
    if (!x_axis_)
        return;
    // The order matters: clear the labels, set the start value on the emptied axis, then append in
    // ascending order.
    remove_labels(*x_axis_, frequency_ticks());
    x_axis_->setStartValue(x_start_value);
    append_labels(*x_axis_, frequency_ticks(), zoom_step_, &as_log10, plot_area().width(), true);
}

void qgraph::rebuild_y_ticks() {
    if (!y_axis_)
        return;
    // Both tables are cleared because the labels in place may come from either one, depending on
    // the zoom step before this call.
    remove_labels(*y_axis_, level_ticks_fine());
    remove_labels(*y_axis_, level_ticks_coarse());
    y_axis_->setStartValue(y_start_value);
    append_labels(*y_axis_, zoom_step_ >= fine_level_step ? level_ticks_fine() : level_ticks_coarse(),
                  zoom_step_, &as_is, plot_area().height(), false);
}

void qgraph::rebuild_ticks() {
    if (!is_set_up())
        return;
    rebuild_x_ticks();
    rebuild_y_ticks();
}

// Empty without a view or without the property; append_labels() then gets a length of 0 and places
// the ticks without a spacing check.
QRectF qgraph::plot_area() const {
    return chart_view_ ? chart_view_->property("plotArea").toRectF() : QRectF();
}

// The chart grew or shrank (a card zoomed, a window resized): as many labels as now fit.
void qgraph::on_plot_area_changed() {
    const QSizeF now = plot_area().size();
    // A plot area that merely moved keeps its label spacing. The new size is stored before the
    // rebuild, so a signal raised during it with that same size stops here.
    if (now == labelled_size_)
        return;
    labelled_size_ = now;
    rebuild_ticks();
}

} // namespace zov3_qml_cpp
