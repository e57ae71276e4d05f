#pragma once

#include "common/Uhr.h"
#include "support/Textausgabe.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Each test gets its own home (card folder ~/Paukwerk, settings under ~/.config) and a clock
// fixed at 16.12.2026 10:00 unless it moves it.
class TestUmgebung : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new card file copied from the template, in the card folder.
    QString neueKartei(const QString& Name = "Englisch.PW");
    // A file with the given bytes in the temporary folder.
    QString datei(const QString& Name, const QByteArray& Inhalt);
    QString pfad(const QString& Name) const { return heim.path() + "/" + Name; }

    QTemporaryDir heim;
    Uhr::FesteUhr uhr{QDateTime(QDate(2026, 12, 16), QTime(10, 0))};
};

// A test environment whose program-wide connection cDBPW has a new card file open, with the
// per-file settings at their defaults.
class OffeneKarteiTest : public TestUmgebung {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Standard moment of the tests.
QDateTime testMoment();
