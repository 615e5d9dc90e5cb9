/*
 * Loads a text dump into the table letture_gosk, one group of lines after another. CaricaDumpGosk
 * reads the lines, LeggiTuplaSql takes each apart with the Scansione cursor, and the values of the
 * accepted rows run on in one flat list that inserisci binds to a multi-row INSERT. Values meet
 * their columns by position alone, so ColonneGosk sets both the column list and the number of
 * values a row must have. A bad line or a refused group is noted in the result and the run goes
 * on; a missing table or a file that can't be opened ends it at once.
 */
#include "tools/migration/Dump_Gosk.h"

#include "shared/files/TestoAnsi.h"
#include "startup/MySql.h"

#include <QFileInfo>

namespace migrazione {

namespace {

// Counts lines read, not rows kept: blank and rejected lines use up places too, so a statement may
// carry fewer rows.
constexpr int RigheGruppo = 500;

// A cursor over one line that moves forward as pieces are recognised. It keeps a reference to the
// text, so the string passed in must outlive it.
class Scansione {
public:
    explicit Scansione(const QString &t) : t_(t) {}
    void spazi()
    {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t'))
            ++i_;
    }
    bool fine() const { return i_ >= t_.size(); }
    // Past the end this gives a null character, which lets callers compare with a quote, comma or
    // sign without checking the length first.
    QChar corrente() const { return fine() ? QChar() : t_[i_]; }
    // Blanks before the character are consumed even when it doesn't match; the character itself is
    // consumed on a match, so a caller can try one after another.
    bool prendi(QChar c)
    {
        spazi();
        if (corrente() != c)
            return false;
        ++i_;
        return true;
    }
    bool valore(QVariant &v, QString &errore)
    {
        spazi();
        if (corrente() == '\'' || corrente() == '"')
            return testo(v, errore);
        // Just four letters are compared. In "NULLA" the word NULL is accepted here and the "A"
        // left over makes LeggiTuplaSql reject the line, as it is neither a comma nor a closing
        // parenthesis.
        if (t_.mid(i_, 4).compare("NULL", Qt::CaseInsensitive) == 0) {
            i_ += 4;
            v = QVariant();
            return true;
        }
        return numero(v, errore);
    }

private:
    static QChar sequenza(QChar c)
    {
        switch (c.unicode()) {
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        case '0':
            return QChar(0);
        case 'Z':
            return QChar(26);
        default:
            // Other escaped characters stand for themselves, which covers the escaped quote and
            // the escaped backslash.
            return c;
        }
    }
    bool testo(QVariant &v, QString &errore)
    {
        // The opening quote decides which one closes the text, so the other kind can appear inside
        // it as an ordinary character.
        const QChar apice = t_[i_++];
        QString s;
        while (!fine()) {
            const QChar c = t_[i_++];
            // The backslash must be tested before the quote, or an escaped quote would end the
            // text. A doubled quote must likewise be tested before a single one: 'a''b' gives a'b.
            // A backslash at the very end of the line is kept as a character, and the text is then
            // reported as not closed.
            if (c == '\\' && !fine()) {
                s += sequenza(t_[i_++]);
            } else if (c == apice && corrente() == apice) {
                s += apice;
                ++i_;
            } else if (c == apice) {
                v = s;
                return true;
            } else {
                s += c;
            }
        }
        errore = "testo non chiuso";
        return false;
    }
    bool numero(QVariant &v, QString &errore)
    {
        const qsizetype inizio = i_;
        if (corrente() == '-' || corrente() == '+')
            ++i_;
        // After the first character a sign is accepted just behind an "e" or "E": "1e-5" is read
        // whole, while "5-3" stops after the 5 and the caller rejects the rest.
        while (!fine() && (corrente().isDigit() || corrente() == '.' || corrente() == 'e' || corrente() == 'E' ||
                           ((corrente() == '-' || corrente() == '+') && (t_[i_ - 1] == 'e' || t_[i_ - 1] == 'E'))))
            ++i_;
        const QString n = t_.mid(inizio, i_ - inizio);
        bool ok = false;
        const qlonglong intero = n.toLongLong(&ok);
        if (ok) {
            v = intero;
            return true;
        }
        // The conversion is a check of the form; its result is dropped. The number goes on as
        // text, so "-2.5" is bound as "-2.5" with no rounding through a double. Whole numbers too
        // large for 64 bits take this way as well.
        n.toDouble(&ok);
        if (!ok) {
            // An unknown word leaves n empty and ends up here too. The column is counted from 1.
            errore = "valore non riconosciuto alla colonna " + QString::number(inizio + 1);
            return false;
        }
        v = n;
        return true;
    }

    const QString &t_;
    qsizetype i_ = 0;
};

bool esisteTabella()
{
    // False also when the statement itself fails; the record set is looked at after a success.
    MySql::Recordset rs;
    return MySql::Esegui(1, rs, "SHOW TABLES LIKE 'letture_gosk'", {}, "CaricaLettureGosk") && !rs.Eof();
}

const QString &inserimento()
{
    static const QString testa = "INSERT INTO letture_gosk (" + ColonneGosk().join(", ") + ") VALUES ";
    return testa;
}

QString segnaposti(int righe)
{
    // For two rows the result is "(?,?,...),(?,?,...)", with one mark for each name in
    // ColonneGosk.
    QStringList uno;
    for (int i = 0; i < ColonneGosk().size(); ++i)
        uno << "?";
    const QString riga = "(" + uno.join(',') + ")";
    QStringList tutte;
    for (int r = 0; r < righe; ++r)
        tutte << riga;
    return tutte.join(',');
}

// One statement for the group; the rows it inserted, -1 when the database refused it.
qint64 inserisci(const QVariantList &valori, int righe)
{
    // A group of blank or rejected lines has nothing to insert, and VALUES with no row after it
    // would be invalid SQL. The 0 counts as success for the caller.
    if (righe == 0)
        return 0;
    if (!MySql::Esegui(1, inserimento() + segnaposti(righe), valori, "CaricaLettureGosk"))
        return -1;
    return MySql::RigheModificate;
}

} // namespace

const QStringList &ColonneGosk()
{
    // The pieces are joined into one string and split at each blank, so every piece but the last
    // must end with a blank, or two names would merge. A doubled blank would add an empty name.
    // The order must follow the dump's values.
    static const QStringList colonne =
        QString(
            "id extra lavorazione_id appalto_id chiave_univoca progressivo sequenza stato carico terminale "
            "pdr zona libro pagina codice_utente utente utente_nuovo ordine_vie ordine_civici ordine_utenti "
            "toponomastica indirizzo indirizzo_nuovo civico civico_nuovo barrato barrato_nuovo scala piano interno "
            "localita localita_nuova comune comune_nuovo cap provincia progmis periodicita fornitura misuratore "
            "matricola matricola_invertita matricola_nuova cifre cifre_nuove cifre_correttore cifre_correttore_nuove "
            "anno anno_nuovo acc "
            "acc_nuova locazione locazione_nuova classe classe_nuova categoria_merceologica "
            "categoria_merceologica_nuova fabbricante fabbricante_nuovo modello "
            "modello_nuovo marca marca_nuova matricola_correttore matricola_correttore_nuova tipo_quadrante "
            "tipo_quadrante_nuovo portata portata_nuova note "
            "note_nuove ubicazione ubicazione_nuova stato_contatore lettura_precedente_ente "
            "data_lettura_precedente_ente lettura_precedente_ditta data_lettura_precedente_ditta "
            "lettura_precedente_correttore consumo_annuo "
            "consumo_gg letmin letmax data_primo_passaggio ora_primo_passaggio data_lettura ora_lettura lettura "
            "lettura_correttore lettura_corretta "
            "consumo segn1 segn1_causa segn2 segn2_causa segn3 segn3_causa flag nota tentativi "
            "flag_foto_1 flag_foto_2 flag_foto_3 oltre_al_max delta_tempo editata_da_programma numero_satelliti "
            "latitudine longitudine indice_file "
            "codice_ente numero_invio autolettura lettura_eseguita flag_controllata data_reale_lettura censimenti "
            "numero_invio_autoletture base_di_computo profilo_di_prelievo "
            "ANNOMESE_STIPENDIO data_secondo_passaggio ora_secondo_passaggio materiale materiale_nuovo data_inizio "
            "data_fine lettura_accantonata data_lettura_accantonata ora_lettura_accantonata "
            "flag_contatore_padre flag_contatore_figlio matricola_contatore_padre presenza_sigillo controllata_da "
            "progressivo_istruzione modalita_preavviso contatto_preavviso fascia_oraria esito_contatto "
            "altitudine accuratezza_gps flag_foto_4 flag_foto_5 flag_fuori_giro retry_lettura_anomala ora_inizio "
            "flag_foto_6 alert")
            .split(' ');
    return colonne;
}

bool LeggiTuplaSql(const QString &riga, QVariantList &valori, QString &errore)
{
    // On failure the list may hold the values read before the error, so callers should use it
    // after a true result.
    valori.clear();
    Scansione s(riga);
    if (!s.prendi('(')) {
        errore = "manca la parentesi di apertura";
        return false;
    }
    for (;;) {
        QVariant v;
        if (!s.valore(v, errore))
            return false;
        valori << v;
        if (s.prendi(','))
            continue;
        if (s.prendi(')'))
            break;
        errore = "atteso \",\" o \")\"";
        return false;
    }
    // One comma or one semicolon may close the line; a second one is reported as text after the
    // row.
    if (!s.prendi(','))
        s.prendi(';');
    s.spazi();
    if (!s.fine()) {
        errore = "testo dopo la riga di valori";
        return false;
    }
    // This check protects the whole group: with the values in one flat list, a row one value short
    // would shift those of the rows after it.
    if (valori.size() != ColonneGosk().size()) {
        errore = QString::number(valori.size()) + " valori invece di " + QString::number(ColonneGosk().size());
        return false;
    }
    return true;
}

EsitoDumpGosk CaricaDumpGosk(const QString &percorso, const std::function<void(const QString &)> &stato)
{
    EsitoDumpGosk e;
    const auto dire = [&](const QString &t) {
        if (stato)
            stato(t);
    };
    if (!esisteTabella()) {
        e.scartate << "la tabella letture_gosk non esiste nel database della sede";
        return e;
    }
    importazione::LettoreRigheAnsi file;
    if (!file.Apri(percorso)) {
        e.scartate << file.TestoErrore();
        return e;
    }
    dire("Apertura file: " + QFileInfo(percorso).fileName());
    QString riga;
    // The first line is read and dropped. The counter already starts at 1, so the numbers in the
    // messages match the lines of the file.
    file.Prossima(riga);
    while (!file.Fine()) {
        QVariantList gruppo;
        int righe = 0;
        const qint64 prima = e.righeLette + 1;
        // The count is tested before the read. The other way round, a line would be fetched and
        // lost at the end of each full group.
        for (int n = 0; n < RigheGruppo && file.Prossima(riga); ++n) {
            ++e.righeLette;
            if (riga.trimmed().isEmpty())
                continue;
            QVariantList valori;
            QString errore;
            if (!LeggiTuplaSql(riga, valori, errore)) {
                e.scartate << "riga " + QString::number(e.righeLette) + ": " + errore;
                continue;
            }
            gruppo += valori;
            ++righe;
        }
        // A refused group is listed with its lines, as a refused line is: it is no row loaded.
        if (const qint64 n = inserisci(gruppo, righe); n >= 0) {
            e.inserite += n;
        } else {
            // The statement covers the group as a whole, so its good rows count as refused too.
            // The loop then goes on with the next group.
            e.rifiutate += righe;
            e.scartate << "righe da " + QString::number(prima) + " a " + QString::number(e.righeLette) +
                              ": rifiutate dal database [ " + MySql::UltimoErrore + " ]";
        }
        dire("lettura riga " + QString::number(e.righeLette) + " fatti: " + QString::number(e.inserite));
    }
    // Reports that the file was read without an error, not that the rows went in: rejected lines
    // and refused groups leave it true.
    e.eseguito = !file.Errore();
    if (file.Errore())
        e.scartate << file.TestoErrore();
    return e;
}

} // namespace migrazione
