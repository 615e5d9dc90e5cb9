// Two file clients whose record-kind lines (0 customer, 1 address, 2 meter, 3 note) become one
// fixed-width record per meter.

#include "import/reassembly/Riassembla_Famiglie.h"

#include <vector>

namespace importazione::riassembla {

namespace {

// A source field: characters from `inizio` (1-based, the kind character is 1), `larghezza` long;
// the record holds it at the same width.
struct Pezzo {
    int inizio, larghezza;
};

const std::vector<Pezzo> pezziCliente = {{2, 30}, {32, 5}, {38, 4}};
const std::vector<Pezzo> pezziIndirizzo = {{2, 40}};
const std::vector<Pezzo> pezziContatore = {{2, 8},  {10, 28}, {38, 1}, {39, 7}, {46, 1},
                                           {47, 1}, {48, 7},  {55, 7}, {62, 7}, {69, 5}};
const std::vector<Pezzo> pezziNota = {{2, 50}};

class Polgrenta : public Famiglia {
public:
    bool Riga(const Linea &l, Uscita &out, QString &) override
    {
        const bool dopoDue = l.precedente == QLatin1Char('2');
        switch (l.tipo.unicode()) {
        case u'0':
            if (dopoDue) {
                if (!scrivi(out))
                    return false;
                cliente_.clear();
                contatore_.clear();
            }
            cliente_ = taglia(l.testo, pezziCliente);
            break;
        case u'1':
            indirizzo_ = taglia(l.testo, pezziIndirizzo).replace(QLatin1Char('\''), QLatin1Char('^'));
            break;
        case u'2':
            if (dopoDue && !scrivi(out))
                return false;
            contatore_ = taglia(l.testo, pezziContatore);
            if (l.ultima && !scrivi(out))
                return false;
            break;
        case u'3':
            nota_ = taglia(l.testo, pezziNota);
            if (!scrivi(out))
                return false;
            contatore_.clear();
            nota_.clear();
            break;
        default:
            break;
        }
        return true;
    }

private:
    static QString taglia(const QString &riga, const std::vector<Pezzo> &pezzi)
    {
        QString r;
        for (const Pezzo &p : pezzi)
            r += Campo(riga.mid(p.inizio - 1, p.larghezza), p.larghezza);
        return r;
    }
    // Parts never filled, or emptied by a write, are blanks at their widths: the record is always
    // 201 characters, so the layout finds every field in its place.
    static QString aLarghezza(const QString &parte, const std::vector<Pezzo> &pezzi)
    {
        return parte.isEmpty() ? taglia(QString(), pezzi) : parte;
    }
    bool scrivi(Uscita &out)
    {
        return out.Scrivi(aLarghezza(cliente_, pezziCliente) + aLarghezza(indirizzo_, pezziIndirizzo) +
                          aLarghezza(contatore_, pezziContatore) + aLarghezza(nota_, pezziNota));
    }
    QString cliente_, indirizzo_, contatore_, nota_;
};

class Fulbaseneda : public Famiglia {
public:
    bool Riga(const Linea &l, Uscita &out, QString &) override
    {
        const QString riga = Campo(l.testo, w);
        const QChar prec = l.precedente;
        switch (l.tipo.unicode()) {
        case u'0':
            if ((!prec.isNull() && prec != QLatin1Char('9')) || l.ultima) {
                if (!chiudi(out, prec))
                    return false;
            }
            pendente_ = riga;
            break;
        case u'1':
            if (prec != QLatin1Char('0')) {
                // A new address after a meter: the meter's record is written first, as a kind-0
                // line would write it.
                if ((prec == QLatin1Char('2') || prec == QLatin1Char('3')) && !chiudi(out, prec))
                    return false;
                pendente_ = vuoto();
            }
            ultimoIndirizzo_ = riga;
            pendente_ += riga;
            break;
        case u'2':
            if (prec == QLatin1Char('2')) {
                pendente_ += vuoto();
                if (!scrivi(out))
                    return false;
                pendente_.chop(2 * w);
            } else if (prec == QLatin1Char('3')) {
                if (!scrivi(out))
                    return false;
                pendente_.chop(2 * w);
            } else if (prec == QLatin1Char('0')) {
                pendente_ += ultimoIndirizzo_;
            }
            pendente_ += riga;
            if (l.ultima) {
                pendente_ += vuoto();
                return scrivi(out);
            }
            break;
        case u'3':
            pendente_ += riga;
            if (l.ultima)
                return scrivi(out);
            break;
        default:
            break;
        }
        return true;
    }

private:
    static constexpr int w = 79;
    static QString vuoto() { return QString(w, QLatin1Char(' ')); }
    // The pending record as a kind-0 line ends it: a missing note segment becomes blanks.
    bool chiudi(Uscita &out, QChar prec)
    {
        if (prec != QLatin1Char('3') && !pendente_.isEmpty())
            pendente_ += vuoto();
        const bool ok = scrivi(out);
        pendente_.clear();
        return ok;
    }
    // Nothing pending writes nothing (a blank record would be read as a customer).
    bool scrivi(Uscita &out) { return pendente_.isEmpty() || out.Scrivi(pendente_); }
    QString pendente_;
    QString ultimoIndirizzo_ = vuoto();
};

} // namespace

std::unique_ptr<Famiglia> FamigliaARecordFissi(const QString &cliente)
{
    if (cliente == QLatin1String("POLGRENTA"))
        return std::make_unique<Polgrenta>();
    if (cliente == QLatin1String("FULBASENEDA"))
        return std::make_unique<Fulbaseneda>();
    return nullptr;
}

} // namespace importazione::riassembla
