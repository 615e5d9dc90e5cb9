// The settings store's change refused where its file cannot be written, each with its reason to the
// run under way, and the stored values as they were.

#include "platform/Failures.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList riportati;

void annota(const QString &cosa)
{
    riportati << cosa;
}

class ArchivioImpostazioni : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(radice.isValid());
        cartella = radice.filePath("config");
        qputenv("ZUX4_CONFIG_DIR", cartella.toLocal8Bit());
        riportati.clear();
        platform::failures::setHook(annota);
    }
    void TearDown() override
    {
        platform::failures::setHook(nullptr);
        qunsetenv("ZUX4_CONFIG_DIR");
    }
    QTemporaryDir radice;
    QString cartella;
};

TEST_F(ArchivioImpostazioni, UnValoreScrittoSiRileggeEIlFileELoDelProprietario)
{
    platform::SettingsStore s("Prova");
    ASSERT_TRUE(s.setValues({{"PARAMETRI", "Sede_id", "2"}, {"PARAMETRI", "Debug", "1"}}));
    EXPECT_EQ(s.value("parametri", "SEDE_ID").value_or(""), "2");
    EXPECT_EQ(s.value("PARAMETRI", "Debug").value_or(""), "1");
    const QFileDevice::Permissions altri =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(s.fileName()) & altri, QFileDevice::Permissions());
    // A key removed from a store that has no file is no failure.
    platform::SettingsStore vuoto("Vuoto");
    EXPECT_TRUE(vuoto.remove("PARAMETRI", "Debug"));
    EXPECT_FALSE(QFile::exists(vuoto.fileName()));
    EXPECT_TRUE(riportati.isEmpty()) << riportati.join("\n").toStdString();
}

// Where the folder or the file cannot be made, the change fails and says why, whether or not its
// caller reads the result.
TEST_F(ArchivioImpostazioni, UnFileCheNonSiScriveELaSuaRagione)
{
    struct Caso {
        const char *nome;
        void (*prepara)(const QString &folder, const QString &file);
        const char *ragione;
    };
    const Caso casi[] = {
        {"un file al posto della cartella",
         [](const QString &folder, const QString &) {
             QFile f(folder);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         "cartella non creata"},
        {"una cartella al posto del file",
         [](const QString &, const QString &file) { ASSERT_TRUE(QDir().mkpath(file)); }, "il file non si scrive"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        QDir(cartella).removeRecursively();
        QFile::remove(cartella);
        riportati.clear();
        platform::SettingsStore s("Prova");
        c.prepara(cartella, s.fileName());
        EXPECT_FALSE(s.setValue("PARAMETRI", "Sede_id", "2"));
        EXPECT_FALSE(s.remove("PARAMETRI", "Sede_id"));
        ASSERT_EQ(riportati.size(), 2) << riportati.join("\n").toStdString();
        for (const QString &r : std::as_const(riportati))
            EXPECT_TRUE(r.startsWith("impossibile scrivere " + s.fileName()) && r.contains(c.ragione))
                << r.toStdString();
        EXPECT_FALSE(s.value("PARAMETRI", "Sede_id").has_value());
    }
}

} // namespace
