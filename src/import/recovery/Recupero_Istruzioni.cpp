#include "import/recovery/Recupero_Istruzioni.h"

#include "import/recovery/Recupero_Passi.h"
#include "import/recovery/Recupero_Regole.h"
#include "import/sidefiles/File_Ente.h"
#include "shared/Fuzioni_Permessi.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QSet>

namespace recupero::istruzioni {

namespace {

struct Simbolo {
    enum Tipo { Parola, Uguale, Virgola, PuntoVirgola, Valore, Fine, Errore } tipo = Fine;
    QString testo;   // a word as written (without backquotes), or why the text cannot be read
    QVariant valore; // a literal's value
    bool quotato = false;
};

bool lettera(QChar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool cifra(QChar c)
{
    return c >= '0' && c <= '9';
}

// The words, signs and literals of one line, one at a time.
class Lettore {
public:
    explicit Lettore(const QString &t) : t_(t) {}

    Simbolo Prossimo()
    {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t'))
            ++i_;
        if (i_ >= t_.size())
            return {Simbolo::Fine, {}, {}, false};
        const QChar c = t_[i_];
        if (c == '=' || c == ',' || c == ';') {
            ++i_;
            return {c == '=' ? Simbolo::Uguale : c == ',' ? Simbolo::Virgola : Simbolo::PuntoVirgola, c, {}, false};
        }
        if (c == '`')
            return quotata();
        if (lettera(c))
            return parola();
        if (cifra(c) || ((c == '-' || c == '+') && i_ + 1 < t_.size() && cifra(t_[i_ + 1])))
            return numero();
        if (c == '\'' || c == '"')
            return testo(c);
        return errore("carattere non ammesso: " + QString(c));
    }

private:
    Simbolo errore(const QString &motivo) { return {Simbolo::Errore, motivo, {}, false}; }

    Simbolo parola()
    {
        const qsizetype da = i_;
        while (i_ < t_.size() && (lettera(t_[i_]) || cifra(t_[i_])))
            ++i_;
        const QString w = t_.mid(da, i_ - da);
        if (w.compare("null", Qt::CaseInsensitive) == 0)
            return {Simbolo::Valore, w, QVariant(), false};
        return {Simbolo::Parola, w, {}, false};
    }

    Simbolo quotata()
    {
        const qsizetype fine = t_.indexOf('`', i_ + 1);
        if (fine < 0)
            return errore("nome non chiuso");
        const QString w = t_.mid(i_ + 1, fine - i_ - 1);
        i_ = fine + 1;
        for (const QChar c : w)
            if (!lettera(c) && !cifra(c))
                return errore("nome non ammesso: " + w);
        return {Simbolo::Parola, w, {}, true};
    }

    Simbolo numero()
    {
        const qsizetype da = i_;
        if (t_[i_] == '-' || t_[i_] == '+')
            ++i_;
        while (i_ < t_.size() && cifra(t_[i_]))
            ++i_;
        if (i_ + 1 < t_.size() && t_[i_] == '.' && cifra(t_[i_ + 1])) {
            ++i_;
            while (i_ < t_.size() && cifra(t_[i_]))
                ++i_;
        }
        if (i_ < t_.size() && (lettera(t_[i_]) || t_[i_] == '.'))
            return errore("numero non valido");
        const QString n = t_.mid(da, i_ - da);
        bool intero = false;
        const qlonglong v = n.toLongLong(&intero);
        return {Simbolo::Valore, n, intero ? QVariant(v) : QVariant(n), false};
    }

    // A quoted text as the database reads it: the quote doubled or after a backslash stands for itself.
    Simbolo testo(QChar apice)
    {
        QString v(QLatin1String(""));
        for (++i_; i_ < t_.size(); ++i_) {
            const QChar c = t_[i_];
            if (c == '\\' && i_ + 1 < t_.size()) {
                const QChar d = t_[++i_];
                v += d == 'n' ? QChar('\n') : d == 't' ? QChar('\t') : d == 'r' ? QChar('\r') : d == '0' ? QChar(0) : d;
            } else if (c == apice) {
                if (i_ + 1 < t_.size() && t_[i_ + 1] == apice) {
                    v += apice;
                    ++i_;
                } else {
                    ++i_;
                    return {Simbolo::Valore, v, v, true};
                }
            } else {
                v += c;
            }
        }
        return errore("testo non chiuso");
    }

    const QString &t_;
    qsizetype i_ = 0;
};

bool parolaChiave(const Simbolo &s, const char *parola)
{
    return s.tipo == Simbolo::Parola && !s.quotato && s.testo.compare(QLatin1String(parola), Qt::CaseInsensitive) == 0;
}

// One "column = value" of the statement; false, with the reason, when it is not one the key takes.
bool assegnazione(Lettore &l, const QStringList &ammesse, bool nullAmmesso, std::pair<QString, QVariant> &out,
                  QString &motivo)
{
    const Simbolo colonna = l.Prossimo();
    if (colonna.tipo != Simbolo::Parola) {
        motivo = colonna.tipo == Simbolo::Errore ? colonna.testo : "manca il nome di una colonna";
        return false;
    }
    const QString nome = colonna.testo.toLower();
    if (!ammesse.contains(nome)) {
        motivo = "colonna non ammessa: " + colonna.testo;
        return false;
    }
    if (l.Prossimo().tipo != Simbolo::Uguale) {
        motivo = "dopo " + colonna.testo + " è atteso =";
        return false;
    }
    const Simbolo valore = l.Prossimo();
    if (valore.tipo != Simbolo::Valore || (!nullAmmesso && valore.valore.isNull() && !valore.quotato)) {
        motivo = valore.tipo == Simbolo::Errore ? valore.testo : "valore non ammesso per " + colonna.testo;
        return false;
    }
    out = {nome, valore.valore};
    return true;
}

} // namespace

const QStringList &ColonneAvviso()
{
    static const QStringList c = {"modalita_preavviso", "contatto_preavviso", "data_fine", "fascia_oraria"};
    return c;
}

const QStringList &ColonneCondizione()
{
    static const QStringList c = {"id",        "progressivo", "lavorazione_id", "sequenza", "pdr", "codice_utente",
                                  "matricola", "codice_ente", "chiave_univoca", "stato"};
    return c;
}

QString Istruzione::Sql() const
{
    QStringList a, d;
    for (const auto &[c, v] : imposta)
        a << c + " = ?";
    for (const auto &[c, v] : dove)
        d << c + " = ?";
    return "update letture set " + a.join(", ") + " where " + d.join(" and ");
}

QVariantList Istruzione::Valori() const
{
    QVariantList v;
    for (const auto &p : imposta)
        v << p.second;
    for (const auto &p : dove)
        v << p.second;
    return v;
}

QString Istruzione::Testo() const
{
    QString t;
    MySql::SostituisciParametri(Sql(), Valori(), t);
    return t;
}

std::optional<Istruzione> Analizza(const QString &riga, QString &motivo)
{
    Lettore l(riga);
    if (!parolaChiave(l.Prossimo(), "update")) {
        motivo = "non è un aggiornamento (UPDATE)";
        return std::nullopt;
    }
    const Simbolo tabella = l.Prossimo();
    if (tabella.tipo != Simbolo::Parola || tabella.testo.compare("letture", Qt::CaseInsensitive) != 0) {
        motivo = "la tabella non è letture";
        return std::nullopt;
    }
    if (!parolaChiave(l.Prossimo(), "set")) {
        motivo = "manca SET";
        return std::nullopt;
    }
    Istruzione ist;
    QSet<QString> viste;
    for (;;) {
        std::pair<QString, QVariant> a;
        if (!assegnazione(l, ColonneAvviso(), true, a, motivo))
            return std::nullopt;
        if (viste.contains(a.first)) {
            motivo = "colonna ripetuta: " + a.first;
            return std::nullopt;
        }
        viste.insert(a.first);
        ist.imposta << a;
        const Simbolo s = l.Prossimo();
        if (s.tipo == Simbolo::Virgola)
            continue;
        if (parolaChiave(s, "where"))
            break;
        motivo = s.tipo == Simbolo::Errore ? s.testo : "manca WHERE";
        return std::nullopt;
    }
    for (;;) {
        std::pair<QString, QVariant> d;
        if (!assegnazione(l, ColonneCondizione(), false, d, motivo))
            return std::nullopt;
        ist.dove << d;
        Simbolo s = l.Prossimo();
        if (parolaChiave(s, "and"))
            continue;
        if (s.tipo == Simbolo::PuntoVirgola)
            s = l.Prossimo();
        if (s.tipo == Simbolo::Fine)
            return ist;
        motivo = s.tipo == Simbolo::Errore ? s.testo : "testo dopo la condizione: " + s.testo;
        return std::nullopt;
    }
}

Elenco Leggi(const QString &file)
{
    Elenco e;
    QString errore;
    const auto righe = file_ente::LeggiRighe(file, errore);
    if (!righe) {
        static_cast<EsitoChiave &>(e) = EsitoChiave::Guasto(errore);
        return e;
    }
    QStringList rifiutate;
    for (int n = 0; n < righe->size(); ++n) {
        const QString riga = righe->at(n).trimmed();
        if (riga.isEmpty())
            continue;
        ++e.lette;
        QString motivo;
        if (const auto ist = Analizza(riga, motivo)) {
            e.istruzioni << *ist;
        } else {
            ++e.scartate;
            rifiutate << "riga " + QString::number(n + 1) + ": " + motivo;
        }
    }
    if (!rifiutate.isEmpty()) {
        const int mostrate = 10;
        QString testo = "Il file contiene " + QString::number(rifiutate.size()) +
                        " righe che non sono aggiornamenti dei preavvisi: nessuna istruzione è stata eseguita.";
        for (const QString &r : rifiutate.mid(0, mostrate))
            testo += "\r\n" + r;
        if (rifiutate.size() > mostrate)
            testo += "\r\n...";
        const int lette = e.lette, scartate = e.scartate;
        static_cast<EsitoChiave &>(e) = EsitoChiave::Rifiuto("!", "Preavvisi DULM", testo);
        e.lette = lette;
        e.scartate = scartate;
        e.istruzioni.clear();
    }
    return e;
}

EsitoChiave Applica(const QList<Istruzione> &istruzioni, const QString &file)
{
    EsitoChiave e;
    MySql::Transazione t(1);
    if (!t.Ok())
        return EsitoChiave::Guasto(MySql::UltimoErrore);
    for (const Istruzione &ist : istruzioni) {
        if (!MySql::Esegui(1, ist.Sql(), ist.Valori(), "nei preavvisi DULM"))
            return EsitoChiave::Guasto(MySql::UltimoErrore);
        // The values are the customers' phone numbers and addresses: the log keeps the statement's
        // shape only.
        main_prg::ScriviLog("Preavvisi DULM: " + ist.Sql() + " - righe modificate " +
                            QString::number(MySql::RigheModificate));
        if (MySql::RigheModificate > 0)
            ++e.modificate;
    }
    if (!t.Commit())
        return EsitoChiave::Guasto(MySql::UltimoErrore);
    e.lette = e.abbinate = int(istruzioni.size());
    main_prg::ScriviLog("Preavvisi DULM: " + QString::number(istruzioni.size()) + " istruzioni dal file " + file);
    return e;
}

} // namespace recupero::istruzioni

namespace recupero::regole {

EsitoChiave IstruzioniPreavviso(const Contesto &c, Contatori &)
{
    // The statements change the readings of any work order: an administrator's work.
    const bool amministratore = main_prg::ModalitaAccesso != 0 && main_prg::PermessiUtilizzatore.amministratore;
    if (!amministratore && !Fuzioni::VerificaPasswordSezione("SISTEMA"))
        return EsitoChiave::Rifiuto("!", "Operazione Protetta",
                                    "Spiacenti, ma non hai i permessi per utilizzare questa funzionalità");
    istruzioni::Elenco elenco;
    QString file;
    const EsitoChiave letto = ConFile(
        c, {"Preavvisi DULM", "*.txt", {}},
        [&](const QString &f) {
            elenco = istruzioni::Leggi(f);
            return EsitoChiave(elenco);
        },
        &file);
    if (!letto.ok)
        return letto;
    QString anteprima;
    for (const istruzioni::Istruzione &i : elenco.istruzioni.mid(0, 5))
        anteprima += "\r\n" + i.Testo();
    if (elenco.istruzioni.size() > 5)
        anteprima += "\r\n...";
    if (!main_prg::MostraMessaggio("?", "Preavvisi DULM",
                                   "Il file contiene " + QString::number(elenco.istruzioni.size()) +
                                       " aggiornamenti dei preavvisi:" + anteprima + "\r\n\r\nEseguirli?"))
        return EsitoChiave::Rifiuto({}, {}, {});
    EsitoChiave e = istruzioni::Applica(elenco.istruzioni, file);
    if (!e.ok)
        return e;
    file_ente::LogUtente("Preavvisi DULM da file: " + file + " (" + QString::number(elenco.istruzioni.size()) +
                             " istruzioni)",
                         c.lavorazione);
    e.Rapporto("", "Zux 4", "Procedura conclusa");
    return e;
}

} // namespace recupero::regole
