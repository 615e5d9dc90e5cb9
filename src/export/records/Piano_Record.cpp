/*
 * Compiles a layout into a list of output fields once, then builds a record from it for each
 * reading. Compila settles the source, slot, width and default of a field; Costruisci walks the
 * fields in slot order, fetches each value, tidies it, has FormattaCampo write it and appends the
 * result. Column positions are kept between readings and resolved again when the serial of the
 * result set changes. A field that cannot be formatted ends the build with an ArrestoEsportazione,
 * so a partial record is never returned.
 */
#include "export/records/Piano_Record.h"

#include "export/records/Formato_Campo.h"
#include "export/rules/Regola.h"
#include "shared/database/MySql_Trascodifiche.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/main_prg_Log.h"

#include <map>

namespace esportazione {

namespace {

// Repeats until nothing is left to shorten: four apostrophes become two, then one.
QString senzaApiciDoppi(QString v)
{
    // Values stored escaped for old statements go out as the client wrote them.
    while (v.contains(QLatin1String("''")) || v.contains(QLatin1String("\\\\'"))) {
        v.replace(QLatin1String("''"), QLatin1String("'"));
        v.replace(QLatin1String("\\\\'"), QLatin1String("\\'"));
    }
    return v;
}

int fotoFatte(const RecordLettura &l)
{
    int n = 0;
    // Only a flag equal to 1 counts, so the result runs from 0 to 3.
    for (const char *f : {"flag_foto_1", "flag_foto_2", "flag_foto_3"})
        n += l.Intero(QLatin1String(f)) == 1 ? 1 : 0;
    return n;
}

QString nomeFoto(const QString &modello, const RecordLettura &l, const QString &azienda)
{
    QString r = modello;
    DataOra d;
    LeggiDataOra(l[QStringLiteral("data_lettura")], d);
    // The result of the reading is not tested: the validity of the date decides, and without a
    // valid one the date letters are simply removed.
    const QDate data = d.data;
    auto due = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    // YYYY goes before YY, or a four-digit year would be written as two short ones.
    r.replace(QLatin1String("YYYY"), data.isValid() ? QString::number(data.year()) : QString());
    r.replace(QLatin1String("YY"), data.isValid() ? due(data.year() % 100) : QString());
    r.replace(QLatin1String("MM"), data.isValid() ? due(data.month()) : QString());
    r.replace(QLatin1String("DD"), data.isValid() ? due(data.day()) : QString());
    r.replace('L', azienda == u"TIGLEMO" ? QChar('I') : QChar('E'));
    const QString codice = Fuzioni::RiempiCampo(l[QStringLiteral("codice_utente")], QStringLiteral("N"), 8);
    QString out;
    for (qsizetype i = 0; i < r.size(); ++i) {
        // A run of C, however long, gives the code once. The result goes to a separate text, so
        // the inserted code is not searched for C again.
        if (r[i] == 'C') {
            while (i + 1 < r.size() && r[i + 1] == 'C')
                ++i;
            out += codice;
        } else {
            out += r[i];
        }
    }
    // For 5 March 2024 and two photos, "CCC_YYYYMMDD_N" becomes the code followed by
    // "_20240305_2".
    return out.replace('N', QString::number(fotoFatte(l)));
}

QString matricolaModificata(const QString &codice, const RecordLettura &l)
{
    const QString nuova = Fuzioni::Trim(l[QStringLiteral("matricola_nuova")]);
    const QString vecchia = Fuzioni::Trim(l[QStringLiteral("matricola")]);
    if (nuova.isEmpty() || nuova == vecchia)
        return {};
    // Numbers are compared by value, so "00123" and "123" are not a change of serial number.
    if (Fuzioni::IsNumeric(nuova) && Fuzioni::IsNumeric(vecchia) &&
        Fuzioni::ValoreNumerico(nuova) == Fuzioni::ValoreNumerico(vecchia))
        return {};
    return codice;
}

QString contatoreTrattato(const QString &chiave, const RecordLettura &l)
{
    if (chiave != u"TIGLEMO")
        return {};
    for (const char *s : {"segn1", "segn2", "segn3"}) {
        const QString c = l[QLatin1String(s)];
        // The bars make the match cover a whole code: "0" alone does not match "0A".
        if (!c.isEmpty() && QStringLiteral("|0A|0B|0L|").contains('|' + c + '|'))
            return {};
    }
    return QStringLiteral("*");
}

} // namespace

QString SeparatoreOut(const Fuzioni::RecordAppalto &appalto)
{
    // Only type 10 reads "T" as a tab; for other types it is the letter itself.
    if (appalto.file_tipo_out == 10 && appalto.appalto_separatore_out == u"T")
        return QStringLiteral("\t");
    return appalto.appalto_separatore_out;
}

PianoRecord PianoRecord::Compila(const Tracciato &t, const QStringList &colonne, QStringList *fuoriMaiuscole)
{
    PianoRecord p;
    std::map<int, Campo> perSlot;
    for (int i = 1; i <= 200; ++i) {
        const MySql::RecordTracciato &r = t[size_t(i)];
        if (r.tracciato_campo.isEmpty())
            continue;
        // Collected before the input-only entries are skipped, because those also take up room in
        // the raw record: after an input piece of length 5, the next one starts at position 5.
        if (r.tracciato_campo == u"extra")
            p.pezzi_.append({r.tracciato_alias, r.tracciato_lunghezza});
        if (r.tracciato_inout == u"IN")
            continue;
        Campo c;
        c.slot = r.tracciato_ordine;
        c.nome = r.tracciato_campo;
        c.alias = r.tracciato_alias;
        c.lunghezza = r.tracciato_len_out;
        c.riempimento = r.tracciato_riempimento;
        c.predefinito = r.tracciato_default;
        if (colonne.contains(r.tracciato_campo)) {
            c.fonte = c.nome == u"extra"     ? Fonte::Extra
                      : c.nome == u"lettura" ? Fonte::Lettura
                      : c.nome == u"nota"    ? Fonte::Nota
                                             : Fonte::Colonna;
        } else if (r.tracciato_campo.left(4) == u"NEW_") {
            c.fonte = Fonte::Nuovo;
        } else {
            // A name that differs from its column only in case is left out of the record and
            // reported to the caller, if it passed a list.
            if (fuoriMaiuscole && colonne.contains(r.tracciato_campo, Qt::CaseInsensitive))
                *fuoriMaiuscole << r.tracciato_campo;
            continue;
        }
        // The map sorts by slot, whatever the order of the layout. Of two entries with one slot
        // the later wins, and slots outside 1 to 254 are dropped.
        if (c.slot >= 1 && c.slot <= 254)
            perSlot[c.slot] = c;
    }
    for (auto &[slot, c] : perSlot)
        p.campi_.append(c);
    return p;
}

QStringList PianoRecord::ColonneUsate() const
{
    QStringList out;
    // Computed fields are left out, and so are the columns they read, such as flag_foto_1,
    // codice_utente or matricola_nuova, unless the layout also names them. A selection built from
    // this list has to add those.
    for (const Campo &c : campi_)
        if (c.fonte != Fonte::Nuovo && !out.contains(c.nome))
            out << c.nome;
    return out;
}

const QVector<int> &PianoRecord::posizioni(const RecordLettura &l) const
{
    const ColonneRisultato *colonne = l.Colonne();
    const quint64 serie = colonne ? colonne->Serie() : 0;
    // Serial 0 stands for a reading without columns; issued serials start at 1. The size test
    // covers a plan whose positions are not filled yet, as one more than the fields is expected.
    if (serie != serie_ || posizioni_.size() != campi_.size() + 1) {
        posizioni_.clear();
        for (const Campo &c : campi_)
            posizioni_ << (colonne ? colonne->Indice(c.nome) : -1);
        // The raw record's position goes last, where Costruisci takes it with last().
        posizioni_ << (colonne ? colonne->Indice(QStringLiteral("extra")) : -1);
        serie_ = serie;
    }
    return posizioni_;
}

QString PianoRecord::Costruisci(const RecordLettura &l, const Dati &d) const
{
    const QVector<int> &posizione = posizioni(l);
    const QString grezzo = [&] {
        QString e = l.Valore(posizione.last());
        // Blanks in place of a missing raw record make an extra piece in that span blank rather
        // than empty, so its default is not used.
        return e.isEmpty() ? QString(5000, ' ') : e;
    }();
    // The raw record read as the layout's extra fields laid end to end.
    QVector<QPair<QString, QString>> pezzi;
    int pos = 0;
    for (const Pezzo &pz : pezzi_) {
        pezzi.append({pz.alias, grezzo.mid(pos, pz.lunghezza)});
        pos += pz.lunghezza;
    }
    const int tipo = d.appalto ? d.appalto->file_tipo_out : 0;
    const int appaltoId = d.appalto ? d.appalto->appalto_id : 0;
    const bool delimitato = tipo == 10 || tipo == 2 || tipo == 4 || tipo == 6 || tipo == 7;
    // A separator that is empty once trimmed is not removed from the values.
    const bool togliSeparatore = !Fuzioni::Trim(d.separatore).isEmpty();
    QString record;
    for (qsizetype k = 0; k < campi_.size(); ++k) {
        const Campo &c = campi_[k];
        QString v;
        switch (c.fonte) {
        case Fonte::Extra:
            for (const auto &pz : pezzi)
                if (pz.first == c.alias) {
                    v = pz.second;
                    break;
                }
            break;
        case Fonte::Lettura:
        case Fonte::Nota:
            v = l.Valore(posizione[k]);
            break;
        case Fonte::Colonna:
            // The column as stored: the record's own forms (the decimal comma, ...) are the rules'.
            v = MySql::Trascodifica(c.nome, l.Memorizzato(posizione[k]), appaltoId, QStringLiteral("<"), c.riempimento);
            break;
        case Fonte::Nuovo:
            if (c.nome == u"NEW_fotolettura")
                v = fotoFatte(l) > 0 ? QStringLiteral("Y") : QStringLiteral("N");
            else if (c.nome == u"NEW_flag_matricola_modificata")
                v = matricolaModificata(c.riempimento, l);
            else if (c.nome == u"NEW_nome_foto")
                v = nomeFoto(c.riempimento, l, d.azienda);
            else if (c.nome == u"NEW_contatore_trattato")
                v = contatoreTrattato(d.chiave, l);
            break;
        }
        v = senzaApiciDoppi(v);
        if (togliSeparatore)
            v.remove(d.separatore);
        // Comes after the removal of the separator: with ";" as separator, a value of ";" is now
        // empty and takes the default.
        if (v.isEmpty())
            v = c.predefinito;
        // A line break inside a value would split the client's record.
        v = Fuzioni::ValoreInRiga(v);
        const CampoFormattato f = FormattaCampo(v, c.riempimento, c.lunghezza, c.nome);
        if (f.arresto != ArrestoCampo::Nessuno) {
            // The log shows the fields written before the failing one, which helps to locate it.
            main_prg::ScriviLog("### Stringa OUT che ha dato errore: " + record);
            throw ArrestoEsportazione(f.arresto == ArrestoCampo::LunghezzaZero ? QStringLiteral("ERRORE TRACCIATI")
                                                                               : QStringLiteral("ERRORE GRAVE"),
                                      TestoArrestoCampo(f.arresto, v, c.nome));
        }
        record += tipo == 2 ? Fuzioni::Trim(f.testo) : f.testo;
        if (delimitato)
            record += d.separatore;
    }
    // Type 2 trims its fields and drops the closing separator: "A;B;" becomes "A;B". The other
    // delimited types keep it.
    if (tipo == 2 && !record.isEmpty())
        record.chop(1);
    return record;
}

} // namespace esportazione
