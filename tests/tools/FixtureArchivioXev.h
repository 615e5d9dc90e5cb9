/*
 * Gives a test two temporary folders, one as the photo store and one as the program's folder, with
 * the readings table emptied and client 8 named "xev". A test places photos with file(), runs the
 * archive and reads the result back with indice(). TearDown clears the settings and globals, which
 * would otherwise name folders that are gone.
 */
#pragma once
// XEV's photo archive on the test server: the photo store and the program's folder, each a temporary
// folder, and client 8 as XEV.

#include "support/ProgramDb.h"

#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "tools/archive/Archivio_Foto_Xev.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace zt {

class ArchivioXevDb : public ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        archivio_xev::Registra();
        exec(siteDb(), "delete from letture");
        ASSERT_TRUE(dati.isValid() && store.isValid());
        main_prg::DirPrg = dati.path() + "/";
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "XEV_archivio_foto", store.path());
        Fuzioni::TabellaEnti[0].ente_id = 8;
        Fuzioni::TabellaEnti[8] = {8, "xev"};
    }
    void TearDown() override
    {
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "XEV_archivio_foto", "");
        main_prg::DirPrg.clear();
        main_prg::Azienda.clear();
        main_prg::Sede_nome.clear();
        Fuzioni::TabellaEnti[0] = {};
        Fuzioni::TabellaEnti[8] = {};
        ProgramDbTest::TearDown();
    }
    // Creates an empty photo, with its folders, at a path relative to the store.
    void file(const QString &relativo)
    {
        const QString percorso = store.filePath(relativo);
        QDir().mkpath(QFileInfo(percorso).path());
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QByteArray indice() const
    {
        QFile f(dati.filePath(archivio_xev::NomeFile));
        // The text in brackets keeps a missing index apart from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(nessun file)");
    }
    QTemporaryDir dati, store;
};

} // namespace zt
