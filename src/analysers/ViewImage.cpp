/*
 * Shows the picture file named by ImageFilePath in a scrolling child window of the frame and
 * carries out its menu commands. A load reads the file, hands the pixels to the picture box, which
 * takes their size, and then relies on RepositionControls to work out margins and scroll ranges
 * through viewerLayout. The stored layout is what the scroll bar handlers use afterwards to move
 * the box. ImageFilePath in the shared state ties the commands together: the chooser sets it,
 * saving redirects it, and refreshing, editing and printing read it.
 */
#include "analysers/ViewImage.h"

#include "analysers/ImagePrinting.h"
#include "analysers/SelectPicture.h"
#include "platform/DesktopOpener.h"
#include "platform/HelpViewer.h"
#include "platform/files/PictureFile.h"
#include "platform/ProcessRunner.h"
#include "platform/Prompts.h"
#include "platform/files/DiskFile.h"
#include "platform/Twips.h"
#include "platform/desktop/WindowFront.h"
#include "settings/AppState.h"
#include "settings/RememberedLists.h"
#include "shell/Mum.h"

#include <QAction>
#include <QBuffer>
#include <QFileInfo>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <exception>

// ---- The picture ----

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture3"));
    // Qt no longer clears the background before a paint, so paintEvent must cover every exposed
    // pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Until a picture arrives the box has no area, so the layout treats it as a 0 by 0 picture.
    resize(0, 0);
}

void PictureBox::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    // Only the box changes size here; its place, the margins and the scroll ranges stay as they
    // were until the caller runs RepositionControls.
    resize(picture.size());
    // A new picture of the same size causes no resize, so the repaint has to be asked for.
    update();
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QRect exposed = event->rect();
    // The base colour goes down first so that transparent parts of a picture, or a box without
    // one, do not show stale pixels.
    p.fillRect(exposed, palette().base());
    if (!m_picture.isNull())
        p.drawPixmap(exposed, m_picture, exposed);
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent*) { emit doubleClicked(); }

// ---- The window ----

namespace {

// At 1440 twips and 96 pixels to the inch this comes to 17 pixels.
constexpr int kBarThicknessTwips = 255;
constexpr int kHelpContext = 5500;

// These short texts go to panel 1 of the frame; for a failed load or save the detailed reason goes
// to recordError instead.
const QString kNotOpened = QStringLiteral("Image not opened");
const QString kNotSaved = QStringLiteral("Warning: Image not saved.");
const QString kNotPrinted = QStringLiteral("Warning: Image not printed.");

// The viewer's menu bar as data: a top-level menu (no menu), an item, or a separator (no caption).
struct ViewerMenuEntry {
    // Holds the name of the parent row, not its caption.
    const char* menu;
    const char* name;
    const char* caption;
    const char* key = nullptr;
    // Stays null for top-level menus and separators, which have no command of their own.
    void (ViewImage::*run)() = nullptr;
};

// The names are more than labels: buildMenus looks up mnuImageViewerWindow by name and forms each
// command's error tag from the item's name, so a rename has to be carried through there and in the
// handlers' own tags.
constexpr ViewerMenuEntry kViewerMenus[] = {
    {nullptr, "mnuFile", "&File"},
    {"mnuFile", "mnuImageLoad", "&Open", "F8", &ViewImage::mnuImageLoad_Click},
    {"mnuFile", "mnuFileSave", "&Save as", "Ctrl+S", &ViewImage::mnuFileSave_Click},
    {"mnuFile", "mnuFileClose", "&Close Image Viewer", nullptr, &ViewImage::mnuFileClose_Click},
    {"mnuFile", nullptr, nullptr},
    {"mnuFile", "mnuPrint", "&Print", "Ctrl+P", &ViewImage::mnuPrint_Click},
    {"mnuFile", nullptr, nullptr},
    {"mnuFile", "mnuFileExit", "E&xit", nullptr, &ViewImage::mnuFileExit_Click},
    {nullptr, "mnuImage", "&Image"},
    {"mnuImage", "mnuImageRefresh", "&Refresh", "Ctrl+H", &ViewImage::mnuImageRefresh_Click},
    {"mnuImage", "mnuShowSize", "&Show size", "F4", &ViewImage::mnuShowSize_Click},
    {"mnuImage", nullptr, nullptr},
    {"mnuImage", "mnuImageEdit", "&Edit", "F12", &ViewImage::mnuImageEdit_Click},
    {nullptr, "mnuImageViewerWindow", "&Window"},
    {"mnuImageViewerWindow", "mnuWindowCascade", "&Cascade", nullptr, &ViewImage::mnuWindowCascade_Click},
    {"mnuImageViewerWindow", "mnuWindowh", "Tile &horizontally", nullptr, &ViewImage::mnuWindowh_Click},
    {"mnuImageViewerWindow", "mnuWindowv", "Tile &vertically", nullptr, &ViewImage::mnuWindowv_Click},
    {"mnuImageViewerWindow", "mnuWindowicons", "&Arrange icons", nullptr, &ViewImage::mnuWindowicons_Click},
    {nullptr, "mnuImageViewerHelp", "&Help"},
    {"mnuImageViewerHelp", "mnuHelpContents", "&Tarvik Two help topics", nullptr, &ViewImage::mnuHelpContents_Click},
    {"mnuImageViewerHelp", "mnuHelpTopics", "&Overview", nullptr, &ViewImage::mnuHelpTopics_Click},
};

} // namespace

ViewImage::ViewImage(AppState& state, Mum& mum, Prompts& prompts)
    : m_state(state), m_mum(mum), m_prompts(prompts)
{
    setObjectName(QStringLiteral("ViewImage"));
    setWindowTitle(QStringLiteral("Image viewer"));
    setBackgroundRole(QPalette::Dark); // the application-workspace colour
    setAutoFillBackground(true);
    // The controls come before the window is placed in the frame, because resizeEvent leads to
    // RepositionControls, which uses the viewport, picture and bars without checking them for
    // null.
    buildControls();
    buildMenus();
    m_subWindow = m_mum.mdiArea()->addSubWindow(this);
    m_subWindow->setWindowTitle(windowTitle());
    m_subWindow->resize(560, 420);
    // The frame's area reports activations of all its child windows, and a null one when none is
    // active, so the handler lets through only this viewer's.
    connect(m_mum.mdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        if (w && w == m_subWindow)
            Form_Activate();
    });
}

ViewImage::~ViewImage() = default;

ViewImage* ViewImage::showViewer(AppState& state, Mum& mum, Prompts& prompts)
{
    auto* w = state.windows.show<ViewImage>(ToolWindow::ViewImage, [&] {
        auto* made = new ViewImage(state, mum, prompts);
        // The window is entered as loaded before Form_Load runs, so it is already on record while
        // its picture is read and its menus are handed over.
        state.windows.setLoaded(ToolWindow::ViewImage, made);
        made->Form_Load();
        return made;
    });
    // Runs for a viewer that was already loaded as well as for a new one.
    showSubWindowInFront(w->m_subWindow);
    return w;
}

void ViewImage::buildControls()
{
    Picture2 = new QWidget(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setBackgroundRole(QPalette::Dark);
    Picture2->setAutoFillBackground(true);
    // Being a child of the viewport, the picture is clipped to it; scrolling is just moving this
    // box to negative coordinates.
    Picture3 = new PictureBox(Picture2);
    Picture3->setBackgroundRole(QPalette::Base);
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    for (QScrollBar* bar : {HScroll1, VScroll1}) {
        // Only a completed change moves the picture: a dragged thumb moves it when let go.
        bar->setTracking(false);
        bar->setRange(0, 0);
        bar->setSingleStep(1);
        // Also the starting value for the layout's previous large change, which is kept while a
        // fifth of the scroll range rounds to less than 1.
        bar->setPageStep(1);
        bar->hide();
    }
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    connect(Picture3, &PictureBox::doubleClicked, this, [this] { mnuImageEdit_Click(); });
}

void ViewImage::buildMenus()
{
    m_menuBar.build(kViewerMenus, [this](const ViewerMenuEntry& e, QAction* a) {
        const auto run = e.run;
        // For mnuFileSave this gives "IMAGE mnuFileSave_Click", the same tag that handler uses
        // when it records an error itself.
        const QString tag = QStringLiteral("IMAGE ") + QLatin1String(e.name) + QStringLiteral("_Click");
        connect(a, &QAction::triggered, this, [this, run, tag] { m_state.runCommand(tag, [&] { (this->*run)(); }); });
    });
    // The Window menu lists the frame's open windows below the arrangements.
    QMenu* window = m_menuBar.menu(QStringLiteral("mnuImageViewerWindow"));
    // The list is requested at each opening of the menu, so it follows windows opened or closed
    // since the last time.
    connect(window, &QMenu::aboutToShow, this, [this, window] { m_mum.listChildWindows(window); });
}

QAction* ViewImage::action(const QString& name) const { return m_menuBar.action(name); }

QMenu* ViewImage::menu(const QString& name) const { return m_menuBar.menu(name); }

// ---- Life ----

void ViewImage::Form_Load()
{
    // A missing or unreadable start picture leaves the window empty, without a word.
    if (pictureFileExists()) {
        // Filled on failure but deliberately dropped, as the start picture may be absent.
        QString why;
        loadPicture(&why);
    }
    m_mum.setDocumentMenus(m_subWindow, m_menuBar.menus());
    m_mum.showToolbar(false);
    RepositionControls();
}

// Besides hiding the toolbar, coming back to the viewer lays it out afresh, which returns a
// scrolled picture to its top left corner.
void ViewImage::Form_Activate()
{
    m_mum.showToolbar(false);
    RepositionControls();
}

void ViewImage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    RepositionControls();
}

// Must run after anything that changes the size of the window or the picture. It may be repeated
// freely, but each run that gets past the size check puts the picture back at its resting place.
void ViewImage::RepositionControls()
{
    const int bar = Twips::toPixels(kBarThicknessTwips);
    // The bars' strips are taken off whether or not the bars show; a window too small for them (being
    // minimised) has nothing to lay out.
    const QSize viewport(width() - bar, height() - bar);
    if (viewport.width() < 0 || viewport.height() < 0)
        return;
    Picture2->setGeometry(QRect(QPoint(0, 0), viewport));
    // For a 400 pixel viewport and a 1000 pixel picture the margin is 20, the maximum 1000 - 400 +
    // 40 = 640 and the large change 128. A 300 pixel picture in 401 pixels gets margin 50 and
    // maximum -1, so nothing scrolls. The layout is stored before the ranges change because
    // setRange can clamp a bar's value and so call the handlers, which read it.
    m_layout = viewerLayout(viewport, Picture3->size(), QSize(HScroll1->pageStep(), VScroll1->pageStep()));
    MarginX = m_layout.MarginX;
    MarginY = m_layout.MarginY;
    // Placed directly, since a bar already at 0 sends no change when set to 0 again and its
    // handler would not move the picture.
    Picture3->move(m_layout.picturePlace());
    HScroll1->setGeometry(0, viewport.height(), viewport.width(), bar);
    VScroll1->setGeometry(viewport.width(), 0, bar, viewport.height());
    // A maximum below the minimum is held as the minimum by the bar; the layout keeps the true one.
    HScroll1->setRange(0, m_layout.hMaximum);
    HScroll1->setPageStep(m_layout.hLargeChange);
    VScroll1->setRange(0, m_layout.vMaximum);
    VScroll1->setPageStep(m_layout.vLargeChange);
    HScroll1->setVisible(m_layout.barsShown);
    VScroll1->setVisible(m_layout.barsShown);
    // Hidden bars need no reset: their range is 0 to 0, which already forces the value to 0.
    if (m_layout.barsShown) {
        HScroll1->setValue(0);
        VScroll1->setValue(0);
    }
    update();
}

// Changes x alone and keeps the vertical scroll. With margin 20 and the bar at its maximum of 640,
// a 1000 pixel picture starts at -620 and ends at 380, 20 pixels inside a 400 pixel viewport.
void ViewImage::HScroll1_Change() { Picture3->move(m_layout.scrolledPlace(HScroll1->value(), 0).x(), Picture3->y()); }

void ViewImage::VScroll1_Change() { Picture3->move(Picture3->x(), m_layout.scrolledPlace(0, VScroll1->value()).y()); }

// ---- The picture file ----

bool ViewImage::pictureFileExists() const
{
    const QString& path = m_state.fileLocations.ImageFilePath;
    // A folder of that name does not count as a picture file.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// On failure the picture already shown is left alone. The reason is written without a null check,
// so callers must pass a valid pointer; on success it is not touched.
bool ViewImage::loadPicture(QString* why)
{
    QString reason;
    const QImage picture = readPictureFile(m_state.fileLocations.ImageFilePath, &reason);
    if (picture.isNull()) {
        *why = m_state.fileLocations.ImageFilePath + QStringLiteral(": ") + reason;
        return false;
    }
    Picture3->setPicture(QPixmap::fromImage(picture));
    return true;
}

void ViewImage::sayFileNotFound()
{
    m_prompts.message(m_state.fileLocations.ImageFilePath
                          + QStringLiteral(" does not exist. Select Open from the Image menu to ensure the correct path "
                                           "to the image file."),
                      Prompts::OKOnly, Prompts::Exclamation, QStringLiteral("Image file not found"));
}

// ---- Commands ----

void ViewImage::mnuImageLoad_Click()
{
    static const QString kTag = QStringLiteral("IMAGE mnuImageLoad_Click");
    const auto failed = [this](const QString& why) {
        m_state.recordError(kTag, why);
        m_mum.setPanelText(1, kNotOpened);
    };
    // The chooser says nothing of how it closed: whatever ImageFilePath holds afterwards is opened.
    {
        // The inner scope destroys the chooser before the file is opened.
        SelectPictureForm chooser(m_state, m_mum, this);
        chooser.exec();
    }
    if (!pictureFileExists()) {
        sayFileNotFound();
        return;
    }
    // A copy, so both panel messages name the same file.
    const QString path = m_state.fileLocations.ImageFilePath;
    m_mum.setPanelText(1, QStringLiteral("Opening ") + path);
    QString why;
    const bool loaded = loadPicture(&why);
    if (!loaded)
        failed(why);
    // Done after a failed load too, where the old picture is still in the box and simply returns
    // to its resting place.
    RepositionControls();
    if (loaded)
        m_mum.setPanelText(1, path + QStringLiteral(" successfully opened"));
    // Reached whether or not the picture loaded, but not when the file was missing.
    SaveApps(m_state);
}

void ViewImage::mnuImageRefresh_Click()
{
    if (!pictureFileExists()) {
        sayFileNotFound();
        return;
    }
    QString why;
    if (!loadPicture(&why))
        m_state.recordError(QStringLiteral("IMAGE mnuImageRefresh_Click"), why);
    RepositionControls();
}

void ViewImage::mnuFileSave_Click()
{
    Prompts::FileDialog dialog;
    dialog.filter = QStringLiteral("Picture file (*.bmp)|*.bmp");
    const std::optional<QString> chosen = m_prompts.saveFile(dialog);
    if (!chosen)
        return;
    // The extension is settled first so that the overwrite question below concerns the file that
    // will really be written.
    const QString path = ProcessRunner::withDefaultExtension(*chosen, QStringLiteral("bmp"));
    if (QFileInfo::exists(path)
        && m_prompts.message(QFileInfo(path).fileName()
                                 + QStringLiteral(" already exists. Do you want me to overwrite this file?"),
                             Prompts::YesNo, Prompts::Question, QStringLiteral("OK to overwrite exisiting file?"))
               != Prompts::Yes)
        return;
    // The bitmap is written whole beside the old file and then takes its place, so a failed write
    // leaves the old file, and a file its owner may not write is never replaced.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    const QPixmap& picture = Picture3->picture();
    QString why;
    // The checks run left to right and stop at the first failure, so an empty box is never
    // converted. The format is given by name, so the bytes are a bitmap whatever extension was
    // typed.
    if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) || !picture.toImage().save(&buffer, "BMP")) {
        why = QStringLiteral("the picture could not be made a bitmap");
    } else if (DiskFile::writeBytes(path, bytes, &why)) {
        // From here the viewer works on the saved copy: Refresh reloads it and Edit opens it.
        m_state.fileLocations.ImageFilePath = path;
        emit m_state.changed.fileLocations();
        return;
    }
    // Both kinds of failure arrive here, each with its own reason; ImageFilePath still names the
    // earlier file.
    m_state.recordError(QStringLiteral("IMAGE mnuFileSave_Click"), path + QStringLiteral(": ") + why);
    m_mum.setPanelText(1, kNotSaved);
}

void ViewImage::mnuPrint_Click()
{
    if (!m_printers.canPrint()) {
        m_prompts.message(QStringLiteral("Sorry - I couldn't detect a printer connected to your system, so I can't print "
                                         "out this image. If you do have a printer connected, check your driver's "
                                         "settings from the Control panel."),
                          Prompts::OKOnly, Prompts::Exclamation, QStringLiteral("No printer detected"));
        return;
    }
    const QPixmap& picture = Picture3->picture();
    if (picture.isNull()) {
        m_mum.setPanelText(1, kNotPrinted);
        return;
    }
    // Only the file's name, without its folder, is passed on for the print job. A null result ends
    // the command silently.
    QPrinter* printer = m_printers.printerFor(m_prompts, QFileInfo(m_state.fileLocations.ImageFilePath).fileName());
    if (!printer)
        return;
    QPrinter& p = *printer;
    // Set before the page is measured, because turning the paper swaps its width and height.
    p.setPageOrientation(ImagePrinting::portrait(picture.size()) ? QPageLayout::Portrait : QPageLayout::Landscape);
    // Points to twips: 20 a point.
    const QSizeF page = p.pageLayout().paintRect(QPageLayout::Point).size() * 20.0;
    const QSizeF size = ImagePrinting::pictureTwips(picture.size());
    if (ImagePrinting::tooLarge(page, size)
        && m_prompts.message(ImagePrinting::tooLargeQuestion(page), Prompts::YesNo, Prompts::Exclamation,
                             QStringLiteral("OK to print?"))
               != Prompts::Yes)
        return;
    m_mum.setPanelText(1, QStringLiteral("Printing image ... hang on .... this may take a while."));
    const QPointF at = ImagePrinting::place(page, size);
    // Converts twips to printer dots: at 600 dots and 1440 twips to the inch, one twip is about
    // 0.417 dots.
    const double perTwip = p.resolution() / double(Twips::kPerInch);
    QPainter painter;
    if (!painter.begin(&p)) {
        m_mum.setPanelText(1, kNotPrinted);
        return;
    }
    // The whole picture is scaled into the target rectangle, so its printed size depends on the
    // twips computed above and not on the printer's resolution.
    painter.drawPixmap(QRectF(at * perTwip, size * perTwip), picture, QRectF(picture.rect()));
    // Completion is reported only once the painter has closed the job successfully.
    if (!painter.end()) {
        m_mum.setPanelText(1, kNotPrinted);
        return;
    }
    m_mum.setPanelText(1, QStringLiteral("Printing complete"));
}

void ViewImage::mnuShowSize_Click()
{
    // The box has the picture's own size, so scrolling or resizing the window does not affect the
    // figure; before any picture is loaded it reads 0 by 0.
    const QSize size = Picture3->size();
    m_prompts.message(QStringLiteral("Current image size is: %1 by %2.").arg(size.width()).arg(size.height()),
                      Prompts::OKOnly, Prompts::Information, QStringLiteral("Image size"));
}

// Serves the menu item and a double click on the picture. It hands over the file on disk, not the
// pixels in the box, so changes made there show up here after a Refresh.
void ViewImage::mnuImageEdit_Click()
{
    // The outcome is the desktop's business: nothing is shown when no program takes the file.
    if (m_state.services.desktopOpener)
        m_state.services.desktopOpener->open(m_state.fileLocations.ImageFilePath);
}

void ViewImage::mnuWindowCascade_Click() { m_mum.Arrange(Mum::Arrangement::Cascade); }
void ViewImage::mnuWindowh_Click() { m_mum.Arrange(Mum::Arrangement::TileHorizontally); }
void ViewImage::mnuWindowv_Click() { m_mum.Arrange(Mum::Arrangement::TileVertically); }
void ViewImage::mnuWindowicons_Click() { m_mum.Arrange(Mum::Arrangement::ArrangeIcons); }

void ViewImage::mnuHelpContents_Click()
{
    // Without a help viewer in the services the command does nothing.
    if (m_state.services.helpViewer)
        m_state.services.helpViewer->showContents();
}

void ViewImage::mnuHelpTopics_Click()
{
    if (m_state.services.helpViewer)
        m_state.services.helpViewer->showContext(kHelpContext);
}

// Closes the surrounding child window, frame and all, rather than just the widget inside it.
void ViewImage::mnuFileClose_Click() { m_subWindow->close(); }

// Closes the main frame, not only this viewer.
void ViewImage::mnuFileExit_Click() { m_mum.close(); }
