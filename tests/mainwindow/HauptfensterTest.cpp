#include "mainwindow/frmPaukwerk.h"
#include "support/GuiTestBase.h"

TEST_F(GuiTestBase, Rauch) {
    dialoge.dateien({});
    auto* f = new frmPaukwerk;
    EXPECT_EQ(f->windowTitle(), "Paukwerk - / - [Gesperrt]");
}
