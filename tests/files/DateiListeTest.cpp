/*
 * Tests the recently-opened list of eight card files. NachÖffnen must move an opened path to the
 * front without duplicates, dropping the last entry when the list is full; paths that differ only
 * in case count as different. A second test writes the list through Einstellungen and checks that
 * reading returns it. It also checks that slots never filled are not stored as empty keys, and
 * that positions shift after a later open.
 */
#include "files/DateiListe.h"
#include "settings/Einstellungen.h"
#include "support/TestUmgebung.h"

namespace {

// Splits the case text on spaces and pads with empty strings to eight entries, so an expected list
// always matches the list's fixed length.
QStringList liste(const QString& Einträge) {
    QStringList l = Einträge.split(' ', Qt::SkipEmptyParts);
    l.resize(8);
    return l;
}

struct Fall {
    const char* name;
    const char* vorher;
    const char* geöffnet;
    const char* nachher;
};

class DateiListeNachÖffnen : public ::testing::TestWithParam<Fall> {};

// Each case gives the list before, the opened path and the expected list after, all as
// space-separated paths.
TEST_P(DateiListeNachÖffnen, RücktNachVorneOhneDoppelte) {
    const Fall& f = GetParam();
    EXPECT_EQ(DateiListe::NachÖffnen(liste(f.vorher), f.geöffnet), liste(f.nachher));
}

INSTANTIATE_TEST_SUITE_P(
    Fälle, DateiListeNachÖffnen,
    ::testing::Values(
        Fall{"LeereListe", "", "/a.PW", "/a.PW"}, Fall{"SchonVorne", "/a /b /c", "/a", "/a /b /c"},
        Fall{"AusStelle5", "/1 /2 /3 /4 /5 /6 /7 /8", "/5", "/5 /1 /2 /3 /4 /6 /7 /8"},
        Fall{"NeueInVolleListe", "/1 /2 /3 /4 /5 /6 /7 /8", "/9", "/9 /1 /2 /3 /4 /5 /6 /7"},
        Fall{"AusStelle8", "/1 /2 /3 /4 /5 /6 /7 /8", "/8", "/8 /1 /2 /3 /4 /5 /6 /7"},
        Fall{"AndereSchreibweiseIstNeu", "/a/Englisch.PW /b", "/a/englisch.PW",
             "/a/englisch.PW /a/Englisch.PW /b"},
        Fall{"NeueInHalbeListe", "/a /b", "/c", "/c /a /b"}),
    [](const auto& Info) { return std::string(Info.param.name); });

class DateiListeSpeichern : public TestUmgebung {};

TEST_F(DateiListeSpeichern, SchreibtNurGeänderteEinträge) {
    DateiListe::Schreiben(liste("/a /b"));
    EXPECT_EQ(DateiListe::Lesen(), liste("/a /b"));
    // Keys never set are not written as empty values.
    EXPECT_FALSE(Einstellungen::Lesen("Allgemein", "Datei 3", "fehlt").isEmpty());
    DateiListe::Schreiben(DateiListe::NachÖffnen(DateiListe::Lesen(), "/c"));
    // After "/c" is opened it takes slot 1 and pushes "/a" to slot 2 and "/b" to slot 3.
    EXPECT_EQ(Einstellungen::ZuletztGeöffnet(1), "/c");
    EXPECT_EQ(Einstellungen::ZuletztGeöffnet(3), "/b");
}

} // namespace
