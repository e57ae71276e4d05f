// The backup and send commands of the main window and the automatic backup on opening.
#include "cardfile/clsDatenbank.h"
#include "files/DateiListe.h"
#include "mainwindow/frmPaukwerk.h"
#include "settings/Einstellungen.h"
#include "support/GuiTestBase.h"

#include <QAction>
#include <QFileInfo>

namespace {

class BackupMenü : public GuiTestBase {};

TEST_F(BackupMenü, AutomatischBeimÖffnenUndHäkchenNachErgebnis) {
    const QString englisch = neueKartei("Englisch.PW");
    const QString französisch = neueKartei("Französisch.PW");
    Einstellungen::Schreiben("Englisch", "Automatisches Backup", "1");
    QStringList zuletzt{englisch};
    zuletzt.resize(8);
    DateiListe::Schreiben(zuletzt);

    auto* f = new frmPaukwerk;
    EXPECT_TRUE(dialoge.aufrufe().empty());
    EXPECT_TRUE(QFileInfo::exists(englisch + ".bac"));
    QAction* backup = aktion(f, "mnuBackup");
    EXPECT_TRUE(backup->isChecked());
    for (const char* befehl : {"mnuSendenAnDiskette", "mnuSendenAnEMailEmpfänger", "mnuEMail"})
        EXPECT_TRUE(aktion(f, befehl)->isEnabled()) << befehl;

    dialoge.nein();
    auslösen(f, "mnuBackup");
    EXPECT_FALSE(backup->isChecked());
    dialoge.ja().ok();
    auslösen(f, "mnuBackup");
    EXPECT_TRUE(backup->isChecked());

    // A file without the setting is opened without a backup, and the mark goes.
    f->DateiÖffnen(französisch);
    EXPECT_FALSE(backup->isChecked());
    EXPECT_FALSE(QFileInfo::exists(französisch + ".bac"));
}

} // namespace
