#pragma once

#include "analysers/ViewerLayout.h"
#include "platform/DefaultPrinter.h"
#include "shell/DocumentMenuBar.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class Mum;
class Prompts;
class QAction;
class QMdiSubWindow;
class QMenu;
class QPrinter;
class QScrollBar;
struct AppState;

// The image viewer's picture: shown at its natural size, the box taking the picture's size. Paints
// only what is exposed, so scrolling a large picture stays cheap.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return m_picture; }

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QPixmap m_picture;
};

// "Image viewer": the one child window of the frame that shows the picture ImageFilePath names in a
// scrollable viewport, and opens, reloads, saves, prints and sizes it. Its menus stand in the frame's
// menu bar while it is active; the main toolbar is hidden while it loads and each time it is activated.
class ViewImage : public QWidget {
    Q_OBJECT
public:
    ViewImage(AppState& state, Mum& mum, Prompts& prompts);
    ~ViewImage() override;

    // Shows the one viewer, loading it when it is not loaded, and brings it to the front.
    static ViewImage* showViewer(AppState& state, Mum& mum, Prompts& prompts);

    QMdiSubWindow* subWindow() const { return m_subWindow; }
    // A menu item or menu by its name ("mnuImageLoad", "mnuFile").
    QAction* action(const QString& name) const;
    QMenu* menu(const QString& name) const;
    // The printer to print on instead of the system's default one (tests: a PDF printer). Not owned.
    void setPrinter(QPrinter* printer) { m_printers.setPrinter(printer); }

    // ---- Controls ----
    QWidget* Picture2 = nullptr;    // the viewport
    PictureBox* Picture3 = nullptr; // the picture
    QScrollBar* HScroll1 = nullptr;
    QScrollBar* VScroll1 = nullptr;

    int MarginX = 0;
    int MarginY = 0;
    const ViewerLayout& lastLayout() const { return m_layout; }

    void Form_Load();
    void Form_Activate();
    void RepositionControls();
    void HScroll1_Change();
    void VScroll1_Change();
    void mnuImageLoad_Click();
    void mnuImageRefresh_Click();
    void mnuFileSave_Click();
    void mnuPrint_Click();
    void mnuShowSize_Click();
    void mnuImageEdit_Click();
    void mnuWindowCascade_Click();
    void mnuWindowh_Click();
    void mnuWindowv_Click();
    void mnuWindowicons_Click();
    void mnuHelpContents_Click();
    void mnuHelpTopics_Click();
    void mnuFileClose_Click();
    void mnuFileExit_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    // Loads ImageFilePath into Picture3; false (with the reason) when the file is not a readable picture.
    bool loadPicture(QString* why);
    bool pictureFileExists() const;
    void sayFileNotFound();

    AppState& m_state;
    Mum& m_mum;
    Prompts& m_prompts;
    QMdiSubWindow* m_subWindow = nullptr;
    DocumentMenuBar m_menuBar;
    ViewerLayout m_layout;
    DefaultPrinter m_printers;
};
