#include "tools/service/Consumi_Medi_Ricostruzione.h"

#include "platform/UiPort.h"
#include "shared/readings/Consumi_Periodo.h"
#include "shared/readings/Funzioni_Enti_ProDie.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Messaggi.h"
#include "tools/migration/Travaso_Righe.h"

#include <QHash>
#include <QStringList>
#include <QVector>
#include <array>

namespace servizio {

namespace {

const QString Tabella = "consumi_medi_gg";

struct Periodo {
    QString dataPre, dataAtt, letPre, letAtt, proDie;
};

// A supply point's row as the rebuild makes it: periods 1 (newest) to 4.
struct Riga {
    qint64 pdr = 0;
    QString matricola, fornitura;
    std::array<std::optional<Periodo>, 4> periodi;
};

// The rows in the order their points first appeared.
struct Storia {
    QVector<Riga> righe;
    QHash<QPair<qint64, QString>, int> indice;
};

void aggiungi(Storia &s, const consumi::PeriodoConsumo &p)
{
    const QPair<qint64, QString> chiave{p.pdr, p.fornitura};
    const Periodo nuovo{p.dataPre, p.dataAtt, p.letPre, p.letAtt, p.proDie};
    const int i = s.indice.value(chiave, -1);
    if (i < 0) {
        s.indice.insert(chiave, int(s.righe.size()));
        s.righe.append({p.pdr, p.matricola, p.fornitura, {nuovo, {}, {}, {}}});
        return;
    }
    Riga &r = s.righe[i];
    // A new meter on the point: its first reading only carries the new serial number.
    if (r.matricola != p.matricola) {
        r.matricola = p.matricola;
        return;
    }
    for (int k = 3; k > 0; --k)
        r.periodi[size_t(k)] = r.periodi[size_t(k - 1)];
    r.periodi[0] = nuovo;
}

bool leggiLavorazione(const ParametriConsumi &p, const QString &sorgente, int n, Storia &s)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select pdr, matricola, fornitura, CIFRE, data_lettura, lettura, data_lettura_precedente_ente, "
                       "lettura_precedente_ente from " +
                           sorgente + " where fornitura = ? and progressivo = ? order by sequenza asc",
                       {p.fornitura, n}, "RicostruisciConsumiMediGg"))
        return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        Fuzioni::AggiornaAvanzamento(p.avanzamento, rs.AbsolutePosition(), rs.RecordCount());
        if (p.stato)
            p.stato("Lav: " + QString::number(n) + "    " + QString::number(rs.AbsolutePosition()) + "/" +
                    QString::number(rs.RecordCount()));
        const consumi::LetturaConsumo l{rs.Txt("pdr"),          rs.Txt("matricola"),
                                        rs.Txt("fornitura"),    rs.Txt("data_lettura_precedente_ente"),
                                        rs.Txt("data_lettura"), rs.Txt("lettura_precedente_ente"),
                                        rs.Txt("lettura"),      rs.Txt("CIFRE")};
        if (l.fornitura != p.fornitura || !Fuzioni::IsNumeric(l.pdr))
            continue;
        const consumi::PassoConsumi passo = consumi::PassoDaLettura(l);
        if (passo.tipo == consumi::PassoConsumi::Tipo::Aggiorna)
            aggiungi(s, passo.periodo);
    }
    return true;
}

bool scrivi(const Riga &r)
{
    QStringList colonne{"pdr", "matricola", "fornitura"};
    QVariantList valori{r.pdr, r.matricola, r.fornitura};
    for (size_t k = 0; k < r.periodi.size(); ++k) {
        if (!r.periodi[k])
            continue;
        const Periodo &q = *r.periodi[k];
        const QString n = QString::number(k + 1);
        colonne << "`" + n + "_data_pre`"
                << "`" + n + "_data_att`"
                << "`" + n + "_let_pre`"
                << "`" + n + "_let_att`"
                << "`" + n + "_ProDie`";
        valori << q.dataPre << q.dataAtt << q.letPre << q.letAtt << q.proDie;
    }
    return MySql::Esegui(1,
                         "insert into " + Tabella + " (" + colonne.join(", ") + ") values (" +
                             QStringList(colonne.size(), "?").join(", ") + ")",
                         valori, "RicostruisciConsumiMediGg");
}

bool sorgenteScelta(const ParametriConsumi &p, QString &sorgente)
{
    const auto domanda = [](const QString &testo) { return ui::message("?", "", testo); };
    if (domanda("Se vuoi procedere sullo storico, premi sì, se procedi i Consumi Medi GG verranno completamente "
                "resettati"))
        sorgente = p.storico;
    else if (domanda("Se vuoi procedere sullo letture attuali, premi sì, se procedi i Consumi Medi GG verranno "
                     "completamente resettati"))
        sorgente = p.sede;
    else
        return false;
    return domanda("Se procedi la tabella: " + Tabella + " dei Consumi Medi GG verranno completamente resettati");
}

} // namespace

ParametriConsumi ParametriConsumiImpostati()
{
    const auto leggi = [](const char *chiave, const QString &predefinito) {
        return main_prg::LeggiImpostazione(main_prg::AppWorkstation, "SERVIZIO", chiave, predefinito);
    };
    ParametriConsumi p;
    p.storico = leggi("ConsumiStorico", p.storico);
    p.sede = leggi("ConsumiSede", p.sede);
    p.primo = leggi("ConsumiDaLavorazione", QString::number(p.primo)).toInt();
    p.ultimo = leggi("ConsumiALavorazione", QString::number(p.ultimo)).toInt();
    return p;
}

bool RicostruisciConsumiMediGg(const ParametriConsumi &p)
{
    QString nome;
    if (!sorgenteScelta(p, nome))
        return false;
    const auto sorgente = migrazione::TabellaQuotata(nome);
    if (!sorgente) {
        main_prg::MostraMessaggio("#", "Errore", "Il nome della tabella delle letture non è valido: " + nome);
        return false;
    }
    Storia s;
    bool ok = true;
    for (int n = p.primo; ok && n <= p.ultimo; ++n)
        ok = leggiLavorazione(p, *sorgente, n, s);
    Fuzioni::AggiornaAvanzamento(p.avanzamento, 0, 1);
    // The history is replaced whole or not at all: the import of the client reads it.
    MySql::Transazione tr(1);
    ok = ok && tr.Ok() && MySql::Esegui(1, "delete from " + Tabella, {}, "RicostruisciConsumiMediGg");
    for (int i = 0; ok && i < s.righe.size(); ++i)
        ok = scrivi(s.righe[i]);
    ok = ok && Funzioni_Enti::RicalcolaProDieAttuale({}) && tr.Commit();
    if (!ok) {
        main_prg::MostraMessaggio("#", "Errore",
                                  "Ricostruzione non riuscita, la tabella " + Tabella + " è rimasta com'era [ " +
                                      MySql::UltimoErrore + " ]");
        return false;
    }
    main_prg::MostraMessaggio("", "Fatto", "");
    return true;
}

} // namespace servizio
