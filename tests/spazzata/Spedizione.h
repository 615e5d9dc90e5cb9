#pragma once
// The sweep's shipment of one export case: the case's contract, layout and readings at the start,
// the run as the export window starts it, the result compared with the case's expected files.

#include "export/run/Esportazione.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/Caricamenti.h"
#include "startup/main_prg_Globali.h"
#include "support/CasoEsportazione.h"
#include "support/Spazzata.h"
#include "support/TestDb.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace zt::spazzata {

// A shipment of the imported file 7 of work order 58 under contract 12, the case's.
class Spedizione : public zt::spazzata::Corsa {
public:
    // `caso`: a folder of tests/ in the export cases' format, with the SQL of its other rows beside
    // it (main.sql, sede.sql).
    // `rapporti`: the client's side reports (workbooks) come after the shipment's commit; one that
    // fails is named by the closing and the run goes on, so the delivery is judged by its result
    // files alone.
    Spedizione(const QString &nome, const QString &caso, bool rapporti = false)
        : nome_(nome), cartellaCaso_(zt::testDataPath(caso)), rapporti_(rapporti)
    {}

    QString nome() const override { return nome_; }
    bool chiusuraConErrori() const override { return rapporti_; }
    bool fileConIDati() const override { return true; }
    bool consegna(const QString &percorso) const override { return !rapporti_ || !percorso.endsWith(u".xls"); }

    void prepara(Ambiente &a) override
    {
        QString errore;
        ASSERT_TRUE(zt::LeggiCaso(cartellaCaso_, caso_, errore)) << errore.toStdString();
        a.exec(a.main(), QString("replace into ente (ente_id, ente_nome) values (%1, '%2')")
                             .arg(caso_.valore("ente_id", "90"), caso_.valore("ente_nome")));
        a.exec(a.main(), QString("replace into appalto (appalto_id, appalto_ente_id, appalto_fornitura, "
                                 "appalto_tipo) values (12, %1, 'A', 'A')")
                             .arg(caso_.valore("ente_id", "90")));
        errore = zt::SalvaCaso(a.main().db(), a.sede().db(), caso_, 12);
        ASSERT_TRUE(errore.isEmpty()) << errore.toStdString();
        for (const auto &[file, db] : {std::pair{"main.sql", &a.main()}, std::pair{"sede.sql", &a.sede()}}) {
            const QString percorso = caso_.cartella + file;
            // The program's lenient mode, as the rows it writes itself.
            if (QFile::exists(percorso)) {
                ASSERT_TRUE(zt::runSqlScript(
                    db->nome(), "set session sql_mode='';\n" + QString::fromUtf8(zt::readFile(percorso)), &errore))
                    << errore.toStdString();
            }
        }
    }

    void riprendi(Ambiente &a) override
    {
        Fuzioni::RecordAppalto &c = zt::ContrattoDelCaso(caso_, 12);
        ritocca(c);
        Fuzioni::TabellaEnti[size_t(c.ente_id)].ente_nome = caso_.valore("ente_nome");
        main_prg::Azienda = caso_.valore("azienda", "PROVA");
        main_prg::DirOUT = a.cartella() + "/OUT/";
        main_prg::DirIN = a.cartella() + "/IN/";
        main_prg::LavorazioneCorrente = "58";
        main_prg::Sede_id = "1";
        // The tables the start-up loads that the clients' rules read.
        caricamenti::CaricaLetturisti();
        Fuzioni::CaricaLocalita();
        Fuzioni::CaricaLocazioni();
        // The note codes kept from the last run would spare this run its reading of them.
        Fuzioni::TabellaSegnalazioni[0] = {};
        riga_ = {};
        riga_.riga = 1;
        riga_.id = 7;
        riga_.nome = caso_.valore("file");
        riga_.appaltoId = 12;
        riga_.numeroInvio = caso_.valore("numero_invio", "0").toInt();
        riga_.righeIntestazione = caso_.valore("intestazione");
        riga_.let = a.scalar(a.sede(), "select count(*) from letture where stato='LET'").toLongLong();
        colori_.clear();
    }

    void esegui(Ambiente &a) override
    {
        // A rule the case keeps still stays so for the run alone.
        const auto ferma = zt::FermaRegolaDelCaso(caso_);
        for (int i = caso_.valore("conferme", "1").toInt(); i > 0; --i)
            a.porta.answerYes();
        const esportazione::ParametriRun p = zt::ParametriDelCaso();
        esportazione::Finestra f;
        f.colora = [this](int riga, const QString &colore) { colori_ << QString("riga %1 %2").arg(riga).arg(colore); };
        esito_ = esportazione::ESPORTA_LETTURE({riga_}, p, f);
    }

    QStringList finestra() override { return colori_; }

    void controllaPulito(Ambiente &a) override
    {
        ASSERT_EQ(int(esito_.stato), int(esportazione::EsitoRun::Stato::Concluso)) << a.porta.dump().toStdString();
        for (const auto &[uscita, atteso] : {std::pair{caso_.valore("uscita"), QString("atteso.out")},
                                             std::pair{caso_.valore("uscita2"), QString("atteso2.out")}}) {
            if (uscita.isEmpty())
                continue;
            const QString percorso = cartellaUscita(a) + uscita;
            ASSERT_TRUE(QFile::exists(percorso)) << percorso.toStdString() << "\n" << a.porta.dump().toStdString();
            const QByteArray scritto = zt::readFile(percorso);
            // A case whose whole record is not yet settled asks only for the values the run read.
            if (const QString parte = caso_.valore("contiene"); !parte.isEmpty()) {
                for (const QString &v : parte.split(','))
                    EXPECT_TRUE(scritto.contains(v.toUtf8())) << v.toStdString() << " in " << scritto.toStdString();
                continue;
            }
            const QByteArray riferimento = zt::readFile(caso_.cartella + atteso);
            EXPECT_EQ(scritto, riferimento) << "scritto in " << percorso.toStdString() << ":\n"
                                            << scritto.toStdString();
            // A new case's expected file, for a person to read before it is kept (the test still fails).
            if (scritto != riferimento && qEnvironmentVariableIsSet("ZUX_SPAZZATA_NUOVI_ATTESI"))
                zt::writeFile(caso_.cartella + atteso + ".nuovo", scritto);
        }
    }

protected:
    // What the run's contract has beyond the case's.
    virtual void ritocca(Fuzioni::RecordAppalto &) {}
    QString cartellaUscita(Ambiente &a) const { return a.cartella() + "/OUT/" + caso_.valore("ente_nome") + "/ACQUA/"; }

    QString nome_, cartellaCaso_;
    bool rapporti_ = false;
    zt::CasoEsportazione caso_;
    esportazione::FileDaSpedire riga_;
    esportazione::EsitoRun esito_;
    QStringList colori_;
};

} // namespace zt::spazzata
