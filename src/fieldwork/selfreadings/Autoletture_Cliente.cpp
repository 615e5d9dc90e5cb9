/*
 * Searches the self-readings table, turns its records into grid texts, and writes grid rows to a
 * fixed-width file while marking them shipped. A grid row is a plain list of texts addressed by
 * the Colonna enum, so Cerca, which builds it, and RecordFlusso and CreaFlusso, which read it
 * back, depend on one column order. CreaFlusso ties two stores together: the file stays
 * provisional until the database marks have succeeded, and both are settled inside one
 * transaction. The photo functions work on texts alone and touch neither the table nor the file.
 */
#include "fieldwork/selfreadings/Autoletture_Cliente.h"

#include "shared/files/Fuzioni_File.h"
#include "shared/files/TestoAnsi.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace autoletture_cliente {

namespace {

const QString Titolo = QStringLiteral("Esportazione Autoletture");
const QString Contesto = QStringLiteral("nell'esportazione autoletture per Tormuli");
// Upper bound on the ids in one update, so a long flow does not build a single huge "in" list.
constexpr int Blocco = 500;

// The grid's columns, by the table's names.
const char *const Campi[] = {
    "data_aggiornamento", "id",          "codice_utente", "progressivo_contatore", "matricola", "data_ora",
    "lettura_precedente", "Autolettura", "origine",       "autolettura_id"};

// A caption that is no date, such as "...", gives an invalid QDate, which Cerca takes as "no
// period".
QDate dataEtichetta(const QString &testo)
{
    return QDate::fromString(testo.trimmed(), "dd/MM/yyyy");
}

// Adds the condition and its value together or not at all: the "?" marks are matched to the values
// by position, so the two lists must grow in step. Empty or non-numeric text adds nothing and the
// search is not narrowed.
void condizioneNumero(const QString &colonna, const QString &testo, QStringList &c, QVariantList &v)
{
    if (!Fuzioni::IsNumeric(testo))
        return;
    c << colonna + " = ?";
    v << Fuzioni::ValoreNumerico(testo);
}

bool segnaSpedite(const QList<qint64> &ids, int &segnate)
{
    return MySql::InTransazione(1, [&] {
        // Reset inside the lambda, so that a repeated run counts from zero instead of adding to
        // the earlier total.
        segnate = 0;
        // With 1200 ids the updates take 500, 500 and 200; mid() cuts the last block short by
        // itself.
        for (qsizetype i = 0; i < ids.size(); i += Blocco) {
            const QList<qint64> parte = ids.mid(i, Blocco);
            QVariantList valori;
            for (qint64 id : parte)
                valori << id;
            const QStringList segni(parte.size(), QStringLiteral("?"));
            if (!MySql::Esegui(1, "update autoletture set stato = 'SPE' where id in (" + segni.join(", ") + ")", valori,
                               Contesto))
                return false;
            segnate += MySql::RigheModificate;
        }
        return true;
    });
}

} // namespace

// Same order as Campi and the Colonna enum: a column added or moved in one must be changed in all
// three.
const QStringList &Intestazioni()
{
    static const QStringList t = {
        "Aggiornamento",  "Id",          "Codice Utente", "Progressivo",   "Matricola", "Data inserimento",
        "Ultima lettura", "Autolettura", "Origine",       "Autolettura-Id"};
    return t;
}

QString DataOraInGriglia(const QVariant &valore)
{
    if (valore.typeId() == QMetaType::QDateTime)
        return valore.toDateTime().toString("dd/MM/yyyy HH:mm:ss");
    // Text that does not parse is handed back untrimmed and unchanged; null becomes an empty text.
    // "2024-03-05 14:07:00" becomes "05/03/2024 14:07:00", whose first ten characters RecordFlusso
    // later takes as the date.
    const QString t = valore.isNull() ? QString() : valore.toString();
    const QDateTime d = QDateTime::fromString(t.trimmed(), "yyyy-MM-dd HH:mm:ss");
    return d.isValid() ? d.toString("dd/MM/yyyy HH:mm:ss") : t;
}

Elenco Cerca(const Filtri &f)
{
    Elenco e;
    if (!f.tipo) {
        // Assigning through the base reference replaces only the outcome part of the result and
        // leaves the rows, still empty here, alone.
        static_cast<esiti::Esito &>(e) =
            esiti::Esito::Errore("!", Titolo, "Attenzione, impostare il tipo Autoletture da filtrare");
        return e;
    }
    QStringList c;
    QVariantList v;
    // Indexed by the value of Tipo, so the order must stay new, exported, all.
    static const char *const stati[] = {"stato = 'LET'", "stato = 'SPE'", "stato in ('LET', 'SPE')"};
    c << QString::fromLatin1(stati[int(*f.tipo)]);
    const QDate dal = dataEtichetta(f.dal), al = dataEtichetta(f.al);
    // The period counts only when both dates are valid; one date alone is ignored. With "al"
    // 31/01/2024 the upper bound is data_ora < "2024-02-01 00:00:00", which keeps entries made
    // late on the 31st.
    if (dal.isValid() && al.isValid()) {
        // The "al:" day is taken whole.
        c << "data_ora >= ?"
          << "data_ora < ?";
        v << dal.toString("yyyy-MM-dd") + " 00:00:00" << al.addDays(1).toString("yyyy-MM-dd") + " 00:00:00";
    }
    if (!f.matricola.trimmed().isEmpty()) {
        c << "matricola like ?";
        v << "%" + Fuzioni::LikeLetterale(f.matricola.trimmed()) + "%";
    }
    condizioneNumero("codice_utente", f.codiceUtente, c, v);
    condizioneNumero("progressivo_contatore", f.progressivo, c, v);
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select * from autoletture where " + c.join(" and ") + " order by data_ora desc", v,
                       "nella ricerca delle autoletture")) {
        static_cast<esiti::Esito &>(e) = esiti::Esito::Errore("#", Titolo, MySql::UltimoErrore);
        return e;
    }
    if (rs.Eof()) {
        static_cast<esiti::Esito &>(e) =
            esiti::Esito::Errore("", Titolo, "Attenzione, nessuna autolettura soddisfa i criteri di ricerca impostati");
        return e;
    }
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList r;
        for (const char *campo : Campi)
            r << rs.Txt(QString::fromLatin1(campo));
        // Replaces the text the loop has just stored for this column with the day-first form that
        // the grid and RecordFlusso expect.
        r[DataInserimento] = DataOraInGriglia(rs.Field("data_ora"));
        e.righe << r;
    }
    return e;
}

// The widths add up to the record: 2 + 8 + 3 + 13 + 8 + 10 + 8 = 52. Fields have no separators, so
// a change in one width shifts what follows it. A row with too few columns yields empty texts
// through value() rather than an out-of-range access.
QByteArray RecordFlusso(const QStringList &riga)
{
    auto n = [&](int colonna, int lunghezza) { return Fuzioni::RiempiCampo(riga.value(colonna), "N", lunghezza); };
    const QString data = riga.value(DataInserimento).trimmed().left(10);
    // A missing or impossible date becomes ten blanks, so the reading after it still starts at
    // character 45.
    const QString giorno = QDate::fromString(data, "dd/MM/yyyy").isValid() ? data : QString(10, ' ');
    const QString r =
        "01" + n(CodiceUtente, 8) + n(Progressivo, 3) + QString(13, ' ') + n(UltimaLettura, 8) + giorno + n(Valore, 8);
    return importazione::AdAnsi(r) + "\r\n";
}

QString NomeFlusso(const QString &scelto)
{
    QString n = scelto;
    // One pass is not enough: "flusso....txt" first becomes "flusso..txt" and only then
    // "flusso.txt".
    while (n.contains(".."))
        n.replace("..", ".");
    return QFileInfo(n).suffix().isEmpty() ? n + ".txt" : n;
}

EsitoFlusso CreaFlusso(const QList<QStringList> &righe, const QString &percorso)
{
    EsitoFlusso e;
    auto errore = [&](const QString &testo) {
        static_cast<esiti::Esito &>(e) =
            esiti::Esito::Errore("#", "", "Creazione flusso autolettura per Tormuli [ " + testo + " ]");
        return e;
    };
    // QSaveFile writes to a temporary file, so a return before the save is confirmed leaves
    // whatever stood at the path untouched.
    QSaveFile f(percorso);
    if (!f.open(QIODevice::WriteOnly))
        return errore(f.errorString());
    QList<qint64> ids;
    for (const QStringList &r : righe) {
        f.write(RecordFlusso(r));
        bool numero = false;
        const qint64 id = r.value(Id).trimmed().toLongLong(&numero);
        if (numero)
            ids << id;
    }
    // The file is put in place inside the marks' transaction: a flow reaches its folder only with its
    // rows shipped, and rows are shipped only with their flow written.
    bool scritto = false;
    QString guastoFile;
    const bool fatto = MySql::InTransazione(1, [&] {
        // Skipped without ids, since an empty "in ()" is not valid SQL.
        if (!ids.isEmpty() && !segnaSpedite(ids, e.segnate))
            return false;
        // A QSaveFile can be committed only once. If the transaction runs the lambda again, the
        // marks are repeated but the file, already in place, is not.
        if (!scritto && !Fuzioni::ConfermaSalvataggio(f)) {
            guastoFile = f.errorString();
            return false;
        }
        scritto = true;
        return true;
    });
    if (fatto) {
        e.scritte = int(righe.size());
        return e;
    }
    // The file was put in place but the transaction then failed, so it is taken away again to
    // match the unmarked rows.
    if (scritto)
        QFile::remove(percorso);
    if (!guastoFile.isEmpty())
        return errore(guastoFile);
    return errore("le autoletture non sono state segnate come spedite e il flusso non è stato scritto: " +
                  MySql::UltimoErrore);
}

Misure MisureFoto(const QString &orientamento)
{
    // Anything but "0", an empty setting included, gives the portrait size.
    return orientamento.trimmed() == u"0" ? Misure{370, 277} : Misure{266, 355};
}

bool HaFoto(const QString &autoletturaId)
{
    return Fuzioni::IsNumeric(autoletturaId);
}

QString IndirizzoFoto(const QString &base, const QString &id, const std::optional<Misure> &misure)
{
    QString b = base.trimmed();
    if (b.isEmpty())
        return {};
    if (!b.endsWith('/'))
        b += '/';
    // The id is percent-encoded so that a space or "&" in it stays part of the id. Without a size,
    // w and h are still sent, but empty.
    return b + "get_foto_ftp_autolettura.php?id=" + QString::fromLatin1(QUrl::toPercentEncoding(id.trimmed())) +
           "&w=" + (misure ? QString::number(misure->larghezza) : QString()) +
           "&h=" + (misure ? QString::number(misure->altezza) : QString());
}

bool PaginaSenzaFoto(const QString &testo)
{
    return testo.contains("ErrorPageTemplate", Qt::CaseInsensitive) ||
           testo.contains("pagina non trovata", Qt::CaseInsensitive);
}

} // namespace autoletture_cliente
