// The statement's text as the driver's wide entries are given it: the count of characters its walk
// needs to take exactly the text's units, and its return codes of a statement that ran.

#include "platform/OdbcText.h"

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

namespace {

using platform::odbc::wideText;

std::u16string units(const platform::odbc::WideText &w)
{
    return {w.units.cbegin(), w.units.cend()};
}

TEST(OdbcTesto, IlDriverPrendeEsattamenteLeUnitaDelTesto)
{
    struct Caso {
        QString testo;
        std::u16string unita; // what the driver is handed
        int caratteri;        // what it is told
    };
    const Caso casi[] = {
        {"select 1", u"select 1", 8},
        // "Ø" (0x00D8) is a pair's first half to the driver: it and the next unit are one character.
        {QString::fromUtf16(u"select 'Ø'"), u"select 'Ø'", 9},
        {QString::fromUtf16(u"ÙÙ"), u"ÙÙ", 1},
        // The last unit taken for a first half: a blank is its partner, nothing past the text is read.
        {QString::fromUtf16(u"select 1 -- Ø"), u"select 1 -- Ø ", 13},
        {QString::fromUtf16(u"ÛÛÛ"), u"ÛÛÛ ", 2},
        {QString::fromUtf16(u"Ú"), u"Ú ", 1},
        // A true surrogate's low byte is not one the driver pairs.
        {QString(QChar(0xD800)), std::u16string(1, char16_t(0xD800)), 1},
        {QString(), u"", 0},
    };
    for (const Caso &c : casi) {
        const platform::odbc::WideText w = wideText(c.testo);
        EXPECT_EQ(units(w), c.unita) << c.testo.toStdString();
        EXPECT_EQ(w.characters, c.caratteri) << c.testo.toStdString();
    }
}

TEST(OdbcTesto, UnaModificaSenzaRigheEUnaIstruzioneRiuscita)
{
    const std::pair<short, bool> casi[] = {
        {SQL_SUCCESS, true},         {SQL_SUCCESS_WITH_INFO, true}, {SQL_NO_DATA, true},          {SQL_ERROR, false},
        {SQL_INVALID_HANDLE, false}, {SQL_NEED_DATA, false},        {SQL_STILL_EXECUTING, false},
    };
    for (const auto &[codice, riuscita] : casi)
        EXPECT_EQ(platform::odbc::ranToEnd(codice), riuscita) << codice;
}

} // namespace
