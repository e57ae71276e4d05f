/*
 * Shows the help pages in one top-level window, kept behind a guarded static pointer. A text
 * browser loads local HTML pages, the toolbar actions follow its history signals, and the title
 * follows each page's document title. Zeigen sets the window's modality before showing it, so the
 * window can be used while a modal dialog is open.
 */
#include "peripheral/frmHilfe.h"

#include "peripheral/HilfeThemen.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

frmHilfe* frmHilfe::Fenster() {
    // The QPointer turns null once the window deletes itself on close, so the next call builds a
    // fresh window.
    static QPointer<frmHilfe> fenster;
    if (!fenster)
        fenster = new frmHilfe;
    return fenster;
}

frmHilfe::frmHilfe() : QWidget(nullptr, Qt::Window) {
    setObjectName("frmHilfe");
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing it never counts toward ending the application, even when it is the last window.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(760, 620);

    auto* leiste = new QToolBar(this);
    leiste->setObjectName("tbrHilfe");
    leiste->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    cmdZurück = leiste->addAction(style()->standardIcon(QStyle::SP_ArrowBack), "Zurück");
    cmdZurück->setObjectName("cmdZurück");
    cmdZurück->setShortcut(QKeySequence::Back);
    cmdVorwärts = leiste->addAction(style()->standardIcon(QStyle::SP_ArrowForward), "Vorwärts");
    cmdVorwärts->setObjectName("cmdVorwärts");
    cmdVorwärts->setShortcut(QKeySequence::Forward);
    cmdInhalt = leiste->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), "Inhalt");
    cmdInhalt->setObjectName("cmdInhalt");
    cmdInhalt->setShortcut(Qt::ALT | Qt::Key_Home);

    txtHilfe = new QTextBrowser(this);
    txtHilfe->setObjectName("txtHilfe");
    // Links that leave the help folder, such as web pages, open in the system's browser instead of
    // this window.
    txtHilfe->setOpenExternalLinks(true);
    // Relative links and images in a page are resolved in the help folder.
    txtHilfe->setSearchPaths({HilfeThemen::Ordner()});
    txtHilfe->document()->setDocumentMargin(14);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(leiste);
    layout->addWidget(txtHilfe);

    // Disabled until the browser reports history in that direction.
    cmdZurück->setEnabled(false);
    cmdVorwärts->setEnabled(false);
    connect(cmdZurück, &QAction::triggered, txtHilfe, &QTextBrowser::backward);
    connect(cmdVorwärts, &QAction::triggered, txtHilfe, &QTextBrowser::forward);
    connect(cmdInhalt, &QAction::triggered, this,
            [this] { Zeigen(HilfeThemen::Datei(HilfeThemen::Inhalt)); });
    connect(txtHilfe, &QTextBrowser::backwardAvailable, cmdZurück, &QAction::setEnabled);
    connect(txtHilfe, &QTextBrowser::forwardAvailable, cmdVorwärts, &QAction::setEnabled);
    connect(txtHilfe, &QTextBrowser::sourceChanged, this, &frmHilfe::TitelSetzen);
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &QWidget::close);
    TitelSetzen();
}

void frmHilfe::Zeigen(const QString& Datei) {
    // Loading the page also adds it to the browser's back and forward history.
    txtHilfe->setSource(QUrl::fromLocalFile(Datei));
    // A window shown after a modal one is blocked by it unless it is modal itself.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != this) {
        const Qt::WindowModality gewünscht = modal ? Qt::ApplicationModal : Qt::NonModal;
        // A modality change takes effect only on a hidden window, hence the hide. When the
        // modality already fits, the window is not hidden and does not flicker.
        if (windowModality() != gewünscht) {
            hide();
            setWindowModality(gewünscht);
        }
    }
    show();
    raise();
    activateWindow();
}

void frmHilfe::TitelSetzen() {
    const QString titel = txtHilfe->documentTitle();
    // E.g. a page titled "Lernen" gives "Paukwerk-Hilfe - Lernen"; a page without a title gives
    // just "Paukwerk-Hilfe".
    setWindowTitle(titel.isEmpty() ? "Paukwerk-Hilfe" : "Paukwerk-Hilfe - " + titel);
}
