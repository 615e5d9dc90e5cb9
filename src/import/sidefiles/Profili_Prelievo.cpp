#include "import/sidefiles/Profili_Prelievo.h"

#include "import/sidefiles/File_Ente.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"

#include <QHash>

namespace file_ente {

namespace {

const QString Contesto = QStringLiteral("nell'importazione dei profili di prelievo");

EsitoFile errore(const QString &descrizione)
{
    return EsitoFile::Rifiuto("#", "Errore", "Errore in importazione profili prelievo [ " + descrizione + " ]");
}

// The profile columns of the table: every column but the day's.
bool colonneProfili(QHash<QString, QString> &colonne)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs, "show columns from profili_prelievo", {}, Contesto))
        return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nome = rs.Txt("Field");
        if (nome.compare("data", Qt::CaseInsensitive) != 0)
            colonne.insert(nome.toLower(), nome);
    }
    return true;
}

struct Valore {
    QString colonna;
    QString data;
    double numero = 0;
    bool nuovo = false; // one of the first twelve data lines
};

} // namespace

std::optional<QString> AnnoProfili(const QString &risposta)
{
    const QString t = risposta.trimmed();
    if (t.size() != 4)
        return std::nullopt;
    for (QChar c : t)
        if (c < '0' || c > '9')
            return std::nullopt;
    return t;
}

EsitoFile ProfiliPrelievo(const QString &file, const QString &anno, Fuzioni::Avanzamento *avanzamento)
{
    QString testo;
    const auto righe = LeggiRighe(file, testo);
    if (!righe)
        return errore(testo);
    QHash<QString, QString> colonne;
    if (!colonneProfili(colonne))
        return errore(MySql::UltimoErrore);

    // Every value checked before the first statement: the name is only ever an existing column.
    QList<Valore> valori;
    EsitoFile esito;
    for (int r = 1; r < righe->size(); ++r) {
        const int numeroRiga = r + 1;
        const QStringList campi = Campi((*righe)[r]);
        ++esito.lette;
        const QString profilo = campi.value(0).trimmed();
        if (!colonne.contains(profilo.toLower()))
            return errore("il profilo \"" + profilo + "\" della riga " + QString::number(numeroRiga) +
                          " non è una colonna della tabella profili_prelievo");
        for (int k = 2; k < campi.size(); ++k) {
            const QString v = QString(campi[k]).replace(',', '.').trimmed();
            if (v.isEmpty())
                continue;
            bool ok = false;
            const double numero = v.toDouble(&ok);
            if (!ok)
                return errore("il valore \"" + campi[k] + "\" della riga " + QString::number(numeroRiga) +
                              " non è un numero");
            valori << Valore{colonne.value(profilo.toLower()),
                             anno + "-" + campi.value(1) + "-" + QString::number(k - 1), numero, numeroRiga <= 13};
        }
    }
    MySql::Transazione t(0);
    if (!t.Ok())
        return errore(MySql::UltimoErrore);
    Fuzioni::AvanzamentoCadenzato passo(avanzamento);
    for (int i = 0; i < valori.size(); ++i) {
        passo.Aggiorna(i + 1, int(valori.size()));
        const Valore &v = valori[i];
        const bool fatto = v.nuovo
                               ? MySql::Esegui(0,
                                               "insert into profili_prelievo (data, `" + v.colonna +
                                                   "`) values (?, ?) on "
                                                   "duplicate key update `" +
                                                   v.colonna + "` = values(`" + v.colonna + "`)",
                                               {v.data, v.numero}, Contesto)
                               : MySql::Esegui(0, "update profili_prelievo set `" + v.colonna + "` = ? where data = ?",
                                               {v.numero, v.data}, Contesto);
        if (!fatto)
            return errore(MySql::UltimoErrore);
        ++esito.modificate;
    }
    if (!t.Commit())
        return errore(MySql::UltimoErrore);
    Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
    esito.conteggio = esito.modificate;
    return esito;
}

} // namespace file_ente
