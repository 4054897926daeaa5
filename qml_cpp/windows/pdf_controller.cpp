/*
 * Builds a printed report from a document and writes it as a PDF. export_to_pdf turns the document
 * into a list of items that know their height, place_and_paint sets them on pages in list order,
 * and the bytes pass through report_device to a zov::piecewise_file, which takes the destination's
 * place at the commit. The export may run off the GUI thread, but charts are built, painted and
 * deleted on it, through on_gui and dispose; the GUI thread serves those requests in
 * serve_gui_thread. After stop() the next check throws, and the export ends early.
 */
#include "qml_cpp/windows/pdf_controller.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QDate>
#include <QDebug>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QIODevice>
#include <QLineSeries>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QThread>
#include <QValueAxis>

#include "core/atomic_file_writer.h"
#include "core/distance_units_table.h"
#include "core/file_paths.h"
#include "core/piecewise_file.h"
#include "qml_cpp/base/gui_thread_context.h"
#include "qml_cpp/base/string_helper.h"
#include "qml_cpp/binders/binder_texts.h"
#include "qml_cpp/data/plot_colors.h"
#include "qml_cpp/windows/curve_points.h"

// The report's resources live in a static library: they are registered by hand.
static void init_report_assets() {
    Q_INIT_RESOURCE(report_assets);
}

namespace zov3_qml_cpp {

namespace {

// The family the report's fonts ask for. install_report_font makes Inter stand in for it where it
// is not installed.
const char* const report_family = "SF UI Display";
const char* const logo_path = ":/imgs/zov_solvane.svg";

namespace curve_name = binder_texts::curve_name;

// Numbers as the user's language writes them, without grouping: "-3,5" in German.
QLocale number_locale() {
    // The default locale, which the translation controller sets. Without grouping, 12500 stays
    // "12500" and does not turn into the German "12.500", which could be read as twelve and a
    // half.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}
QString number(double value) {
    // Six significant digits hide the rounding errors of binary fractions: 0.1 + 0.2 is written as
    // 0.3.
    return number_locale().toString(value, 'g', 6);
}

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// The profile's name as the program shows it ("Profil 1" for the name it made).
QString profile_name(const zov::persisted_file& document, const zov::speaker_profile* profile) {
    return string_helper::profile_name_text(*profile, document.speaker_mapping.profile_names.at(profile));
}

// The device the text items measure against while a report is built: the
// writer, so that heights match what is painted.
thread_local const QPaintDevice* metrics_device = nullptr;

QFont report_font(int point_size, bool bold) {
    QFont font(report_family, point_size, bold ? QFont::Bold : QFont::Normal);
    // The free font swaps in contextual glyphs (a raised colon, a minus between
    // digits) that carry no character: the PDF's text would lose them.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// The height in the units of the device that is painted on: a font's point size gives a different
// number of pixels at the screen's resolution. The rectangle passed in is one line high, and the
// one returned grows downwards with each wrapped line.
double wrapped_height(const QString& text, const QFont& font, int width) {
    const QFontMetricsF metrics =
        metrics_device ? QFontMetricsF(font, const_cast<QPaintDevice*>(metrics_device)) : QFontMetricsF(font);
    return metrics.boundingRect(QRectF(0, 0, width, metrics.height()), Qt::TextWordWrap, text).height();
}

// Without an application object there is no other thread to hand work to, so the caller counts as
// the GUI thread and runs its tasks directly.
bool on_gui_thread() {
    return !qApp || qApp->thread() == QThread::currentThread();
}

// The character a map of glyphs to characters should name for `code`: an ideograph in place of the
// Kangxi or CJK radical that shares its glyph (U+2F49 → 月 U+6708), else `code` itself.
ushort ideograph_for(ushort code) {
    if (code < 0x2E80 || code > 0x2FDF)
        return code;
    // Compatibility normalization maps a radical to its ideograph. One without such a mapping
    // comes back as itself, and a result longer than one unit is refused because the map has room
    // for four hex digits.
    const QString full = QString(QChar(code)).normalized(QString::NormalizationForm_KC);
    return full.size() == 1 ? full.at(0).unicode() : code;
}

} // namespace

QByteArray with_ideographs(QByteArray cmap) {
    // Qt's writer names each glyph by the lowest code point the font draws with it, so an ideograph whose
    // glyph a radical shares is copied and searched as the radical. Each character it names alone (a
    // one-glyph range, or an entry of a list) is renamed in place: same length, so the file's offsets hold.
    if (!cmap.startsWith("/CIDInit"))
        return cmap;
    // Groups 1 and 2 are the first and last glyph of a range; group 3 is either a list with a code
    // for each glyph or the single code at which the range starts.
    static const QRegularExpression entry(
        QStringLiteral("<([0-9A-Fa-f]{4})> <([0-9A-Fa-f]{4})> (\\[[^\\]]*\\]|<[0-9A-Fa-f]{4}>)"));
    static const QRegularExpression code(QStringLiteral("<([0-9A-Fa-f]{4})>"));
    // Latin-1 gives one character for each byte, so a position found in `text` is also an offset
    // in `cmap`. The search goes on over this unchanged copy while `cmap` is edited.
    const QString text = QString::fromLatin1(cmap);
    for (auto ranges = entry.globalMatch(text); ranges.hasNext();) {
        const auto range = ranges.next();
        const bool list = range.captured(3).startsWith(QLatin1Char('['));
        if (!list && range.captured(1).compare(range.captured(2), Qt::CaseInsensitive) != 0)
            continue; // a run of consecutive characters: renaming its first would shift the rest
        for (auto codes = code.globalMatch(range.captured(3)); codes.hasNext();) {
            const auto found = codes.next();
            const ushort was = static_cast<ushort>(found.captured(1).toUInt(nullptr, 16));
            const ushort now = ideograph_for(was);
            if (now == was)
                continue;
            // Start of the third group in the whole text plus the place of the digits within that
            // group. In "<0012> <0012> <2F49>" this points at "2F49", which becomes "6708".
            const int at = range.capturedStart(3) + found.capturedStart(1);
            // Padded to four digits because the replacement must be as long as what it replaces.
            const QByteArray hex = QByteArray::number(now, 16).rightJustified(4, '0').toUpper();
            cmap.replace(at, 4, hex);
        }
    }
    return cmap;
}

namespace {

// The report's bytes, handed to the program's writer in pieces: the export's thread never waits on
// the disk. The writer keeps a failure to the end, where the report is refused.
class report_device : public QIODevice {
public:
    explicit report_device(zov::piecewise_file& file) : file_(file) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    // Hands what is gathered to the writer.
    void hand_over() {
        // The exchange leaves an empty string behind for the next bytes. export_to_pdf calls this
        // once more after the painter has ended; without that the last piece, smaller than
        // piece_size, would be missing from the file.
        if (!gathered_.empty())
            file_.write(std::exchange(gathered_, {}));
    }

protected:
    // The device is for writing; -1 tells Qt that nothing can be read from it.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        // The writer hands over each map of glyphs to characters whole.
        const QByteArray bytes = with_ideographs(QByteArray(data, static_cast<int>(size)));
        gathered_.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        if (gathered_.size() >= piece_size)
            hand_over();
        // Reported as written in full whatever becomes of the disk, so the PDF writer carries on
        // and a failure shows at the commit.
        return size;
    }

private:
    // Large enough that a report is a few pieces, small enough that none holds much.
    static constexpr std::size_t piece_size = 256 * 1024;
    // Borrowed: the file must outlive this device, so export_to_pdf declares it first.
    zov::piecewise_file& file_;
    std::string gathered_;
};

// A whole PDF ends with its end-of-file marker, maybe followed by a line break.
bool ends_as_pdf(std::string tail) {
    // "...%%EOF\n" is cut back to "...%%EOF" and accepted; a file that breaks off at "%%EO" is
    // not.
    while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r' || tail.back() == ' '))
        tail.pop_back();
    static constexpr std::string_view marker = "%%EOF";
    return tail.size() >= marker.size() &&
           std::string_view(tail).substr(tail.size() - marker.size()) == marker;
}

// The name is used twice: translated for the legend, and as it stands as the key of the colour. A
// translated name would not find its colour.
QtCharts::QLineSeries* make_series(const char* name, const zov::CCurve& curve) {
    auto* series = new QtCharts::QLineSeries;
    series->setName(binder_texts::legend_tr(name));
    series->setColor(plot_color_for_name(QString::fromLatin1(name)));
    series->replace(chart_points(curve));
    return series;
}

// Must run on the GUI thread, as it makes a widget. The view owns the chart, and the chart owns
// its series and axes, so deleting the returned view frees them all.
QtCharts::QChartView* build_chart(const QString& title, const zov::CCurve& target,
                                  const zov::CCurve& measurement, const zov::CCurve& result, double top) {
    using namespace QtCharts;
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setTitleFont(report_font(14, true));
    const QFont font = report_font(14, false);
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setMarkerShape(QLegend::MarkerShapeCircle);
    chart->legend()->setFont(font);

    // The corrected response under the name the program's graphs give it ("EQ Curve" there is the
    // correction itself).
    QLineSeries* series[] = {make_series(curve_name::target, target),
                             make_series(curve_name::measurement, measurement),
                             make_series(curve_name::result, result)};
    for (QLineSeries* s : series)
        chart->addSeries(s);

    auto* x_axis = new QCategoryAxis;
    const std::pair<const char*, double> labels[] = {
        {"15", 15},   {"20", 20},   {"50", 50},   {"100", 100},   {"200", 200},  {"500", 500},
        {"1k", 1000}, {"2k", 2000}, {"5k", 5000}, {"10k", 10000}, {"20k", 20000}};
    // The axis itself is linear and its values are logarithms, as in chart_points: "100" stands at
    // 2 and "1k" at 3. Passing the plain frequency would put the label far outside the range.
    for (const auto& [label, hz] : labels)
        x_axis->append(label, std::log10(hz));
    x_axis->setRange(std::log10(15.0), std::log10(20000.0));
    x_axis->setLineVisible(false);
    x_axis->setGridLineVisible(true);
    x_axis->setTitleText(QCoreApplication::translate("zov3_qml_cpp::pdf_controller", "Frequency (Hz)"));
    x_axis->setTitleFont(font);
    x_axis->setLabelsFont(font);
    // Puts a label at its own grid line; by default a category's label stands in the middle of its
    // range.
    x_axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    chart->addAxis(x_axis, Qt::AlignBottom);

    auto* y_axis = new QValueAxis;
    // Six ticks over 50 dB give a line every 10 dB: a top of 90 is labelled 40, 50, 60, 70, 80 and
    // 90.
    y_axis->setRange(top - 50.0, top);
    y_axis->setTickCount(6);
    y_axis->setLineVisible(false);
    y_axis->setGridLineVisible(true);
    y_axis->setTitleText(QCoreApplication::translate("zov3_qml_cpp::pdf_controller", "Level (dB)"));
    y_axis->setTitleFont(font);
    y_axis->setLabelsFont(font);
    y_axis->setLabelFormat("%.0f");
    chart->addAxis(y_axis, Qt::AlignLeft);
    // A series can be attached once both it and the axis have been added to the chart, so this
    // comes after addSeries and addAxis.
    for (QLineSeries* s : series) {
        s->attachAxis(x_axis);
        s->attachAxis(y_axis);
    }
    auto* view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing, true);
    return view;
}

// Takes off each frequency label that would print over the one kept before it
// at the chart's present size, so "15" and "20" never run together.
void drop_crowded_labels(QtCharts::QChart& chart) {
    // Needs a laid-out chart, as it measures the plot area; without a category axis or with an
    // empty area it leaves the labels alone.
    auto* axis = qobject_cast<QtCharts::QCategoryAxis*>(chart.axes(Qt::Horizontal).value(0));
    const QRectF plot = chart.plotArea();
    if (!axis || plot.width() <= 0 || axis->max() <= axis->min())
        return;
    const QFontMetricsF metrics(axis->labelsFont());
    const double gap = metrics.horizontalAdvance(QLatin1Char(' '));
    // Far to the left of any label, so the first one is kept.
    double kept_right = -1e9;
    // The list is a copy, so removing labels from the axis does not disturb the loop.
    for (const QString& label : axis->categoriesLabels()) {
        const double x =
            plot.left() + (axis->endValue(label) - axis->min()) / (axis->max() - axis->min()) * plot.width();
        const double half = metrics.horizontalAdvance(label) / 2;
        // On a plot 500 wide that starts at 50, "15" stands at 50 and "20" at about 70. With
        // labels 16 wide and a gap of 5, kept_right is 58 and "20" begins at 62, which is less
        // than 63, so it goes. kept_right stays as it was, and the next label is measured against
        // "15".
        if (x - half < kept_right + gap) {
            axis->remove(label);
            continue;
        }
        kept_right = x + half;
    }
}

} // namespace

void install_report_font() {
    // The static makes this run once in the process, however many controllers are made. Adding
    // fonts needs the application object, so it must exist by then. A font that fails to load is
    // logged and the report goes on with what the system finds.
    static const bool installed = [] {
        init_report_assets();
        for (const char* file : {":/fonts/Inter-Regular.otf", ":/fonts/Inter-Bold.otf"})
            if (QFontDatabase::addApplicationFont(file) < 0)
                qDebug() << "install_report_font: cannot load" << file;
        QFont::insertSubstitution(report_family, "Inter");
        return true;
    }();
    (void)installed;
}

// The height is settled here, before any page exists, because place_and_paint decides from it
// where the item goes. The extra 5 is the gap below the text.
pdf_text::pdf_text(QString t, int width) : text(std::move(t)) {
    rect = QRectF(0, 0, width, wrapped_height(text, report_font(12, false), width) + 5);
}

void pdf_text::paint(QPainter& painter, int y) {
    // Font and pen are set by each text item for itself, since the painter keeps what the item
    // before left behind, such as a title's grey.
    painter.setFont(report_font(12, false));
    painter.setPen(QColor(0, 0, 0, 255));
    painter.drawText(QRectF(rect.x(), y, rect.width(), rect.height()), Qt::TextWordWrap, text);
}

// `where` chooses between the flow of the page and its bottom edge. The height is measured in the
// same bold font and size that paint() uses; if the two differed, the text could be cut off or run
// into the next item.
pdf_title::pdf_title(QString t, int width, bool g, bool c, int size, int where)
    : text(std::move(t)), grey(g), centred(c), point_size(size) {
    placement = where;
    rect = QRectF(0, 0, width, wrapped_height(text, report_font(size, true), width) + 8);
}

void pdf_title::paint(QPainter& painter, int y) {
    painter.setFont(report_font(point_size, true));
    painter.setPen(grey ? QColor(127, 127, 127, 255) : QColor(0, 0, 0, 255));
    rect.moveTop(y);
    painter.drawText(rect, int(Qt::TextWordWrap) | int(centred ? Qt::AlignCenter : Qt::AlignLeft), text);
}

pdf_img::pdf_img(const QString& path, int page_width, int target_width) {
    const QImage loaded(path);
    // A picture that cannot be loaded leaves image_ null with width and height 0, so the item
    // takes up no room and paints nothing.
    if (!loaded.isNull())
        image_ = loaded.scaledToWidth(target_width, Qt::FastTransformation);
    // Centred: on a page 680 wide, a picture 500 wide starts at x = 90.
    rect = QRectF((page_width - image_.width()) / 2, 0, image_.width(), image_.height());
}

void pdf_img::paint(QPainter& painter, int y) {
    rect.moveTop(y);
    if (!image_.isNull())
        painter.drawImage(rect, image_);
}

pdf_svg::pdf_svg(const QString& path, int page_width)
    : path_(path), renderer_(std::make_unique<QSvgRenderer>(path)) {
    // An unreadable drawing gets the size 0 by 0, so it takes no room on the page and paint()
    // passes it over.
    const QSize size = renderer_->isValid() ? renderer_->defaultSize() : QSize(0, 0);
    rect = QRectF((page_width - size.width()) / 2, 0, size.width(), size.height());
}

// Defined here, where QSvgRenderer is a complete type, which the unique_ptr needs in order to
// delete it.
pdf_svg::~pdf_svg() = default;

void pdf_svg::paint(QPainter& painter, int y) {
    if (renderer_->isValid())
        renderer_->render(&painter, QRectF(rect.x(), y, rect.width(), rect.height()));
}

// Runs a task on the GUI thread and gives back its result; the caller waits for it, so a task may
// refer to the caller's local variables.
template <class R> R pdf_controller::on_gui(std::function<R()> task) {
    check_not_stopped();
    // On the GUI thread itself the task runs directly: waiting there for a queue which that same
    // thread has to serve would not end.
    if (on_gui_thread())
        return task();
    return gui_->run_sync_rt<R>(std::move(task));
}

void pdf_controller::check_not_stopped() const {
    // An exception leaves the nested building and painting in one step. export_to_pdf catches it
    // and, finding stopped_ set, reports a stop and not a failure.
    if (stopped_)
        throw context_shut_down();
}

// Takes over the view and refers to the controller, which must therefore outlive the item. The
// height is two thirds of the width: 680 wide gives about 453.
pdf_graph::pdf_graph(int page_width, QtCharts::QChartView* view, pdf_controller& owner)
    : view_(view), owner_(owner) {
    rect = QRectF(0, 0, page_width, page_width * 0.6666666666666666);
}

pdf_graph::~pdf_graph() {
    // The view is still here when the graph was not painted, for instance after a stop. It goes
    // through the controller because a widget must be deleted on the GUI thread and this
    // destructor may run on the export's.
    if (view_)
        owner_.dispose(view_);
}

void pdf_graph::paint(QPainter& painter, int y) {
    if (!view_)
        return;
    // The whole painting is one task: the export's thread waits meanwhile, so the painter is used
    // by one thread at a time.
    owner_.on_gui<void>([this, &painter, y] {
        QtCharts::QChart* chart = view_->chart();
        const QRectF area(0, 0, rect.width(), rect.height());
        chart->resize(area.size());
        chart->setGeometry(area);
        view_->setSceneRect(area);
        view_->setContentsMargins(0, 0, 0, 0);
        // Brings the layout up to date for the new size now, not at the next event;
        // drop_crowded_labels measures the plot area straight after.
        if (chart->layout())
            chart->layout()->activate();
        drop_crowded_labels(*chart);
        // Taking labels away can change the room the axes need, so the layout is worked out again
        // before rendering.
        if (chart->layout())
            chart->layout()->activate();
        view_->scene()->render(&painter, QRectF(rect.x(), y, rect.width(), rect.height()), area,
                               Qt::KeepAspectRatio);
        // Freed as soon as it is on the page, so that a long report does not keep its painted
        // charts. The null pointer tells the destructor and a second paint() that nothing is left.
        delete view_;
        view_ = nullptr;
    });
}

pdf_new_line::pdf_new_line() {
    rect = QRectF(0, 0, 0, 10.0);
    // Spacing goes with what it comes before, so a heading keeps with the text after its gap.
    keep_with_next = true;
}

pdf_page_break::pdf_page_break(int page_height) {
    // As tall as a page, so that wherever it stands the item after it no longer fits and moves to
    // a new page.
    rect = QRectF(0, 0, 0, page_height);
    is_page_break = true;
}

pdf_controller::pdf_controller(QObject* parent) : QObject(parent), gui_(std::make_unique<context>()) {
    // Fonts are installed here so that they are ready before an export starts to measure text.
    install_report_font();
}

pdf_controller::~pdf_controller() {
    // First the queue is closed to further tasks, then the views still waiting to be deleted go.
    // An export must have ended before this, as its items refer to the controller.
    gui_->shutdown();
    destroy_disposed();
}

void pdf_controller::stop() {
    // Set before the shutdown, so that an export whose GUI task is cut short already finds the
    // flag and reports a stop. An export begun afterwards returns at once.
    stopped_ = true;
    gui_->shutdown();
}

// For the GUI thread: runs the tasks that on_gui has queued from an export on another thread, then
// deletes the views left over.
void pdf_controller::serve_gui_thread() {
    gui_->doing_on_context();
    destroy_disposed();
}

// Deletes at once on the GUI thread; from another thread the view is put on a list and a call is
// posted. That call, serve_gui_thread or the destructor, whichever comes first, empties the list,
// and the others find nothing to do.
void pdf_controller::dispose(QtCharts::QChartView* view) {
    if (on_gui_thread()) {
        delete view;
        return;
    }
    std::lock_guard lock(disposed_mutex_);
    disposed_.push_back(view);
    QMetaObject::invokeMethod(
        this, [this] { destroy_disposed(); }, Qt::QueuedConnection);
}

void pdf_controller::destroy_disposed() {
    std::vector<QtCharts::QChartView*> views;
    {
        std::lock_guard lock(disposed_mutex_);
        // Taken out under the lock and deleted after it is released, so an export that hands over
        // another view does not wait while charts are destroyed.
        views.swap(disposed_);
    }
    for (QtCharts::QChartView* view : views)
        delete view;
}

// The top of the level axis, a multiple of 10 that lies about 10 to 20 dB above the reference
// level. A sum of 75 dB gives round(7.5 + 1.5) = 9, so 90 and an axis from 40 to 90; 80 dB gives
// round(9.5) = 10, so 100.
double pdf_controller::chart_top(const zov::levels_t& levels) {
    const double n =
        std::round((levels.reference_level.db_spl + levels.reference_level.db_offset) * 0.1 + 1.5);
    return 10.0 * n;
}

namespace {

// The room an item needs below it: its own height and, while items are kept
// with the next one, that of the following flow items up to the first that is
// not (or a page break).
int kept_height(const pdf_controller::items_t& items, std::size_t from) {
    // A heading of 24, a gap of 10 and a line of 21 give 55: the first two are kept with what
    // follows, and the line ends the count. Items at the page's bottom are skipped, as they take
    // no room in the flow.
    int height = 0;
    for (std::size_t i = from; i < items.size(); ++i) {
        const pdf_item& item = *items[i];
        if (item.is_page_break)
            break;
        if (item.placement != pdf_item::flow)
            continue;
        height += static_cast<int>(item.rect.height());
        if (!item.keep_with_next)
            break;
    }
    return height;
}

} // namespace

// Walks the list once. `y` is the next free place in the flow, and `bottom` the upper edge of what
// already stands at the foot of the page, so items there do not push the flow down.
void pdf_controller::place_and_paint(const items_t& items, int page_height, QPainter& painter,
                                     const std::function<void()>& new_page) {
    int y = 0;
    int bottom = page_height;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        const int h = static_cast<int>(item->rect.height());
        bool overflow = y + h > page_height;
        // At the top of a page nothing is gained by moving on, hence the test of y.
        if (!overflow && item->keep_with_next && y > 0) {
            // Moved on only when what it keeps with fits on a page of its own.
            const int kept = kept_height(items, i);
            // On a page of 1000 with y at 960, a heading of 24 fits by itself, but with its gap
            // and first line it needs 55 and would end at 1015, so it moves to the next page with
            // them.
            overflow = kept <= page_height && y + kept > page_height;
        }
        if (item->placement == pdf_item::flow && overflow) {
            // A break starts no page itself. With y at 300 on a page of 1000, it sets y to 0 and
            // then, by its own height, to 1000; the next item of any height overflows and calls
            // new_page. A break at the end of the list therefore leaves no blank page, and two in
            // a row act as one.
            if (!item->is_page_break)
                new_page();
            y = 0;
        }
        if (item->placement == pdf_item::page_bottom) {
            // Stacked upwards: the first such item stands lowest and the next one above it.
            bottom -= h;
            item->paint(painter, bottom);
        } else {
            item->paint(painter, y);
            y += h;
        }
    }
}

// Returns before the file is on the disk. `handed` set means that the whole report went to the
// writer and `written` is called with the outcome; on the earlier returns `written` is not called.
// Those set `stopped`, or `error`, or neither when the destination is not a local file or the
// report could not be built or painted.
pdf_export_result pdf_controller::export_to_pdf(const QUrl& destination, const zov::persisted_file& document,
                                                pdf_export_settings settings,
                                                zov::calculations::calculator_base_args& args,
                                                std::function<void(bool, std::error_code)> written) {
    qDebug() << "export_to_pdf: dest url " << destination;
    pdf_export_result result;
    const QString path = destination.toLocalFile();
    // toLocalFile() gives an empty path for an address that is not a file.
    if (path.isEmpty()) {
        qDebug() << "export_to_pdf: not a local file:" << destination;
        return result;
    }
    if (stopped_) {
        result.stopped = true;
        return result;
    }
    // Dropped on the writer unless the whole report is handed to it.
    zov::piecewise_file file(QFile::encodeName(path).toStdString(), zov::write_kind::report);
    // Made at once, as the report is built.
    file.open();
    // The order of these declarations matters: the painter below goes first, then the writer, the
    // device and last the file, so none of them outlives what it writes to.
    report_device device(file);
    QPdfWriter writer(&device);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    // One unit is 1/96 inch from here on. Fixed sizes in the items, such as the gap of 10 and the
    // picture's width of 500, are in this unit. Page size, margins and resolution must be set
    // before width() and height() are read below.
    writer.setResolution(96);
    // What a reader's document properties and a search index show.
    const QString device_name = qs(document.info.friendly_name);
    writer.setTitle(device_name.isEmpty() ? QStringLiteral("ZOV Solvane")
                                          : QStringLiteral("ZOV Solvane: %1").arg(device_name));
    const QString version = QCoreApplication::applicationVersion();
    writer.setCreator(version.isEmpty() ? QStringLiteral("ZOV Solvane")
                                        : QStringLiteral("ZOV Solvane %1").arg(version));
    page_width_ = writer.width();
    page_height_ = writer.height();
    // The break and the gap are made once for each export and stand in the list many times over;
    // they can be shared because they do not remember where they were painted.
    page_break_item_ = std::make_shared<pdf_page_break>(page_height_);
    new_line_item_ = std::make_shared<pdf_new_line>();
    qDebug() << "saving file to " << path;
    settings_ = settings;
    qDebug() << "settings " << settings.show_graphs << settings.show_title_page
             << settings.show_profile_settings << settings.show_speakers_enabled << settings.show_levels
             << settings.show_targets;

    items_t items;
    // Set while the items are built and cleared on both ways out: the writer is local, and a
    // pointer kept in the thread's variable would outlast it.
    metrics_device = &writer;
    try {
        if (settings.show_title_page)
            add_title_page(items, document);
        items.push_back(std::make_shared<pdf_svg>(logo_path, page_width_));
        items.push_back(new_line_item_);
        items.push_back(new_line_item_);
        if (settings.show_graphs)
            add_review_graph_items(items, document, args);
        if (settings.show_profile_settings)
            add_profile_settings(items, document);
        if (settings.show_speakers_enabled)
            add_speakers_enabled(items, document);
        if (settings.show_levels)
            add_levels(items, document, args);
        if (settings.show_targets)
            add_targets(items, document, args);
        // Sections made of text do not go through on_gui, so a stop during them is noticed here,
        // before any painting starts.
        check_not_stopped();
    } catch (const std::exception& e) {
        metrics_device = nullptr;
        // A stop and a real failure arrive by the same catch; the flag tells them apart.
        result.stopped = stopped_;
        if (!result.stopped)
            qDebug() << "export_to_pdf: the report cannot be built:" << e.what();
        return result;
    }
    metrics_device = nullptr;

    QPainter painter;
    if (!painter.begin(&writer)) {
        result.error = std::make_error_code(std::errc::io_error);
        qDebug() << "export_to_pdf: cannot write" << path;
        return result;
    }
    bool painted = true;
    try {
        place_and_paint(items, page_height_, painter, [&writer] { writer.newPage(); });
    } catch (const std::exception& e) {
        // Not a return: the painter still has to be ended and the items freed before the outcome
        // is reported.
        if (!stopped_)
            qDebug() << "export_to_pdf: painting failed:" << e.what();
        painted = false;
    }
    // Ending the painter writes the rest of the PDF, with its fonts, glyph maps and end-of-file
    // marker, into the device.
    const bool ended = painter.end();
    // Frees charts that were not painted, through the destructor of pdf_graph, while the
    // controller is known to exist.
    items.clear();
    qDebug() << "export_to_pdf: finished";
    // Tested before `painted`, because a stop also makes the painting fail.
    if (stopped_) {
        result.stopped = true;
        return result;
    }
    if (!painted)
        return result;
    if (!ended) {
        result.error = std::make_error_code(std::errc::io_error);
        qDebug() << "export_to_pdf: the report could not be ended:" << path;
        return result;
    }
    // Only now are the bytes complete; what is still gathered goes to the writer before the
    // commit.
    device.hand_over();
    // Every byte on the disk, ending as a whole PDF, before it replaces what was there.
    file.commit(
        [path, written = std::move(written)](bool in_place, std::error_code error) {
            if (!in_place)
                qDebug() << "export_to_pdf: the file could not be written:" << path
                         << QString::fromStdString(error.message());
            if (written)
                written(in_place, error);
        },
        [](zov::atomic_file& whole, std::error_code& error) {
            // The last 64 bytes are ample for the marker and its line break. Returning false with
            // an error keeps a cut-off report from replacing the file that was there.
            if (ends_as_pdf(whole.tail(64)))
                return true;
            error = std::make_error_code(std::errc::io_error);
            return false;
        });
    result.handed = true;
    return result;
}

void pdf_controller::heading(items_t& items, const QString& text) {
    items.push_back(std::make_shared<pdf_title>(text, page_width_, false, false, 12, pdf_item::flow));
    // back() is the title just added, an object of its own, so the flag does not reach other
    // items.
    items.back()->keep_with_next = true;
}

void pdf_controller::sub_heading(items_t& items, const zov::persisted_file& document,
                                 const zov::speaker_profile* profile) {
    items.push_back(std::make_shared<pdf_title>(profile_name(document, profile) + ":", page_width_, true,
                                                false, 12, pdf_item::flow));
    items.back()->keep_with_next = true;
}

void pdf_controller::line(items_t& items, const QString& text) {
    items.push_back(std::make_shared<pdf_text>(text, page_width_));
}

void pdf_controller::add_title_page(items_t& items, const zov::persisted_file& document) {
    items.push_back(std::make_shared<pdf_svg>(logo_path, page_width_));
    // Ten gaps of 10 units push the names down by 100.
    for (int i = 0; i < 10; ++i)
        items.push_back(new_line_item_);
    const auto& info = document.info;
    // The pairs refer to the document's own strings and copy nothing; the numbers are point sizes.
    const std::pair<const std::string&, int> lines[] = {
        {info.friendly_name, 24}, {info.model_name, 18}, {info.brand_name, 18}, {info.serial_number, 12}};
    for (const auto& [text, size] : lines)
        items.push_back(
            std::make_shared<pdf_title>(qs(text), page_width_, false, true, size, pdf_item::flow));
    for (int i = 0; i < 8; ++i)
        items.push_back(new_line_item_);
    // A model name "Model X 10" gives "device_model_x_10.png". A model without a picture leaves no
    // gap, as pdf_img then has no height.
    const QString picture =
        ":/imgs/devices/device_" + qs(info.model_name).toLower().replace(' ', '_') + ".png";
    items.push_back(std::make_shared<pdf_img>(picture, page_width_, 500));
    // Written as the user's language writes a date in full.
    const QDate date = report_date_.isNull() ? QDate::currentDate() : report_date_;
    items.push_back(std::make_shared<pdf_title>(QLocale().toString(date, QLocale::LongFormat), page_width_,
                                                true, true, 18, pdf_item::page_bottom));
    items.push_back(page_break_item_);
}

void pdf_controller::add_review_graph_items(items_t& items, const zov::persisted_file& document,
                                            zov::calculations::calculator_base_args& args) {
    // The speakers to draw come from these settings. export_to_pdf catches the exception, logs it
    // and returns with nothing handed over.
    if (!args.settings)
        throw std::invalid_argument("the report needs the device's measurement settings");
    bool first = true;
    for (const auto& [profile, stage] : document.profile_progress) {
        const zov::levels_t& levels = document.levels.at(profile);
        const zov::speaker_curves& results = document.corrected_curves.at(profile);
        const zov::speaker_curves& targets = document.target_curves.at(profile);
        const zov::speaker_curves& balanced = document.balanced_curves.at(profile);
        // A document with one profile gets no heading and no break; with more, each starts on a
        // page of its own, except that the first follows what is already there.
        if (document.profile_progress.size() > 1) {
            if (!first)
                items.push_back(page_break_item_);
            heading(items, profile_name(document, profile));
            items.push_back(new_line_item_);
        }
        first = false;
        // One top for the whole profile, so that its speakers' charts have the same scale and can
        // be compared.
        const double top = chart_top(levels);
        // Goes by the settings' list, which fixes the order of the charts. A speaker without a
        // corrected curve is left out; one that has it needs a target and a balanced curve as
        // well.
        for (const zov::speaker* speaker : args.settings->speakers) {
            const zov::CCurve* result = results.try_get(speaker);
            if (!result)
                continue;
            const zov::CCurve& target = targets.at(speaker);
            const zov::CCurve& measurement = balanced.at(speaker);
            // The references captured here stay valid because on_gui waits for the chart to be
            // built.
            auto* view = on_gui<QtCharts::QChartView*>([&] {
                return build_chart(string_helper::speaker_text(*speaker), target, measurement, *result, top);
            });
            // From here on the item owns the view and sees to its deletion, painted or not.
            items.push_back(std::make_shared<pdf_graph>(page_width_, view, *this));
            items.push_back(new_line_item_);
        }
    }
    items.push_back(page_break_item_);
}

void pdf_controller::add_profile_settings(items_t& items, const zov::persisted_file& document) {
    heading(items, tr("Speaker Profile Settings"));
    items.push_back(new_line_item_);
    // May be null; the lines below then name the profile with an empty configuration.
    const zov::measurement_context* context = document.measurement_metadata.measurement_context.get();
    for (const auto& [profile, stage] : document.profile_progress) {
        const zov::speaker_profile* source = document.speaker_mapping.source_measurements.at(profile);
        const QString configuration =
            context ? string_helper::configuration_text(context->profile_name(source)) : QString();
        // The text has no %1: arg() fills the lowest numbers present, so %2 takes the profile and
        // %3 the configuration.
        line(items, tr("%2 uses %3").arg(profile_name(document, profile), configuration));
    }
    items.push_back(new_line_item_);
}

void pdf_controller::add_speakers_enabled(items_t& items, const zov::persisted_file& document) {
    heading(items, tr("List of Speakers Enabled"));
    for (const auto& [profile, stage] : document.profile_progress) {
        items.push_back(new_line_item_);
        sub_heading(items, document, profile);
        // A profile with no combination enabled still shows its sub-heading, with nothing under
        // it.
        for (const auto& [combination, enabled] : document.speaker_mapping.spkr_enables.at(profile))
            if (enabled)
                line(items,
                     QString::fromUtf8("\u00b7 ") + string_helper::speaker_combination_text(*combination));
    }
    items.push_back(new_line_item_);
}

void pdf_controller::add_levels(items_t& items, const zov::persisted_file& document,
                                const zov::calculations::calculator_base_args& args) {
    heading(items, tr("Level Settings"));
    items.push_back(new_line_item_);
    for (const auto& [profile, stage] : document.profile_progress) {
        items.push_back(new_line_item_);
        sub_heading(items, document, profile);
        const zov::levels_t& levels = document.levels.at(profile);
        line(items, tr("Profile Wide Level: %1 dB").arg(number(levels.reference_level.db_offset)));
        // Null when the profile has no distances; its speakers are then listed with the level
        // alone.
        const zov::speaker_distances_t* distances = document.speaker_distances.try_get(profile);
        for (const auto& [speaker, level] : levels.speaker_level) {
            const double* distance = distances ? distances->try_get(speaker) : nullptr;
            // Both are needed, as the settings hold the table of units. Unlike the targets, this
            // section does without the settings and falls back to the shorter line.
            if (distance && args.settings)
                line(items, tr("%1: %2 dB, %3")
                                .arg(string_helper::speaker_text(*speaker), number(level.db_offset),
                                     string_helper::with_decimal_separator(QString::fromStdString(
                                         zov::format_distance(args.settings->distance_units, *distance,
                                                              document.distance_units)))));
            else
                line(items,
                     tr("%1: %2 dB").arg(string_helper::speaker_text(*speaker), number(level.db_offset)));
        }
    }
    items.push_back(new_line_item_);
}

void pdf_controller::add_targets(items_t& items, const zov::persisted_file& document,
                                 const zov::calculations::calculator_base_args& args) {
    // The combinations listed below come from the settings, so without them the section, and with
    // it the report, is given up.
    if (!args.settings)
        throw std::invalid_argument("the report needs the device's measurement settings");
    const auto hz = [](zov::freq_t f) { return number_locale().toString(f.hz); };
    const auto g = [](double v) { return number_locale().toString(v, 'g'); };
    heading(items, tr("Target Settings"));
    items.push_back(new_line_item_);
    // Goes through the customized profiles, where the other sections follow profile_progress.
    for (const auto& [profile, customization] : document.target_customizations_map) {
        sub_heading(items, document, profile);
        items.push_back(new_line_item_);
        const zov::room_curve_t& room = customization.room_curve;
        line(items, tr("Room Gain: %1 dB").arg(g(room.room_gain_level)));
        line(items, tr("Room Gain Center Frequency: %1 Hz").arg(hz(room.room_gain_f_mid)));
        line(items, tr("Bass Boost: %1 dB").arg(g(room.deep_bass_boost_level)));
        line(items, tr("Bass Boost Center Frequency: %1 Hz").arg(hz(room.deep_bass_boost_fmid)));
        line(items, tr("Tilt Level: %1 dB").arg(g(room.high_freq_tilt_level)));
        line(items, tr("Tilt Start Frequency: %1 Hz").arg(hz(room.high_freq_tilt_freq)));
        items.push_back(new_line_item_);
        // Null when the profile has no phase filters, hence the test before the lookup further
        // down.
        const auto* phase_filters = document.phase_filters.try_get(profile);
        for (const zov::speaker_combination* combination : args.settings->speaker_combinations) {
            const zov::subwoofer_info_t* sub = customization.subwoofer_combination_infos.try_get(combination);
            const zov::speaker_info_t* spk = customization.speaker_combination_infos.try_get(combination);
            // Combinations of the device that this profile does not customize are passed over.
            if (!sub && !spk)
                continue;
            line(items, string_helper::speaker_combination_text(*combination).toUpper());
            // Keeps the combination's name on the same page as its first value.
            items.back()->keep_with_next = true;
            // The subwoofer's values win when both kinds are present. In the other branch `spk`
            // cannot be null, as the test above has ruled out that both are missing.
            if (sub) {
                line(items, tr("Crossover Frequency: %1 Hz").arg(g(sub->fx.hz)));
                line(items, tr("High-Pass Frequency: %1 Hz").arg(g(sub->high_pass_freq.hz)));
                line(items, tr("High-Pass Slope: %1")
                                .arg(string_helper::subwoofer_order_text(sub->high_pass_order_ordinal)));
                // The two spaces after the first word belong to the translation key, here and in
                // the maximum's text below.
                line(items, tr("Minimum  Correction Frequency: %1 Hz").arg(g(sub->min_eq_freq.hz)));
                const zov::basic_phase_filter* phase =
                    phase_filters ? phase_filters->try_get(combination) : nullptr;
                // A stored filter is printed only for a device that has one, and its frequency
                // only where the device lets it have a frequency.
                if (args.settings->has_phase_filter && phase) {
                    if (args.settings->phase_filter_has_frequency)
                        line(items, tr("Phase Filter: %1 degrees @ %2 Hz")
                                        .arg(number(phase->phase), number_locale().toString(phase->freq.hz)));
                    else
                        line(items, tr("Phase Filter: %1 degrees").arg(number(phase->phase)));
                }
            } else {
                line(items, tr("Crossover Frequency: %1 Hz").arg(g(spk->fx.hz)));
                line(items, tr("Crossover Slope: %1")
                                .arg(string_helper::speaker_order_text(spk->high_pass_order_ordinal)));
                line(items, tr("Low-Pass Q Factor: %1").arg(g(spk->low_pass_q)));
                line(items, tr("Maximum  Correction Frequency: %1 Hz").arg(g(spk->max_eq_fs.hz)));
            }
            items.push_back(new_line_item_);
        }
    }
    items.push_back(new_line_item_);
}

} // namespace zov3_qml_cpp
