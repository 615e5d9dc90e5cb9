#pragma once
// The report grids' tests: one reading at a time given as "column=value" pairs, the client's branch
// run on it as the export run does, and the grids' rows read back as texts.

#include "export/FixtureEsportazione.h"
#include "export/RegoleProva.h"
#include "export/grids/Griglie_Segnalazioni.h"

#include <deque>

namespace zt {

class GriglieDbTest : public EsportazioneDbTest {
protected:
    void SetUp() override
    {
        EsportazioneDbTest::SetUp();
        exec(siteDb(), "delete from letture_attivita");
        s = {};
    }

    // The reading as the record holds it (a later pair of a column wins).
    esportazione::RecordLettura &lettura(const QString &colonne)
    {
        QStringList nomi;
        QVector<QVariant> valori;
        for (const auto &[nome, valore] : Coppie(colonne)) {
            if (const qsizetype i = nomi.indexOf(nome); i >= 0) {
                valori[i] = valore;
                continue;
            }
            nomi << nome;
            valori << valore;
        }
        recordset_.emplace_back();
        recordset_.back().Riempi(nomi, {valori});
        letture_.emplace_back();
        letture_.back().Leggi(recordset_.back());
        return letture_.back();
    }

    // The filler on one reading of a file of the client's contract `appaltoId`.
    esportazione::RecordLettura &riempi(const QString &cliente, const QString &colonne, int appaltoId = 3)
    {
        Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[size_t(appaltoId)];
        a.ente_nome = cliente;
        a.ente_id = 9;
        a.appalto_id = qint16(appaltoId);
        esportazione::RecordLettura &l = lettura(colonne);
        esportazione::ContestoGriglie c{s, l, a, appaltoId, cliente.toUpper(), azienda, rigaBlocco, fileScelto};
        esportazione::RIEMPI_EVENTUALE_GRIGLIA_SEGNALAZIONI(c);
        return l;
    }

    // Grid n's rows, each its cells joined by TAB without the empty cells at its end.
    QStringList righe(int n) const
    {
        const esportazione::GrigliaReport &g = s.g(n);
        QStringList out;
        for (int r = 0; r < g.Rows(); ++r) {
            QStringList celle;
            for (int c = 0; c < g.Cols(); ++c)
                celle << g.TextMatrix(r, c);
            while (!celle.isEmpty() && celle.last().isEmpty())
                celle.removeLast();
            out << celle.join('\t');
        }
        return out;
    }
    // Row r of grid n, without its header.
    QString riga(int n, int r = 1) const { return righe(n).value(r); }

    esportazione::StatoGriglie s;
    QString azienda = QStringLiteral("PROVA"), fileScelto;
    qint64 rigaBlocco = 1;

private:
    std::deque<MySql::Recordset> recordset_;
    std::deque<esportazione::RecordLettura> letture_;
};

} // namespace zt
