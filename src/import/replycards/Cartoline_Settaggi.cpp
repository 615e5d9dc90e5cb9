#include "import/replycards/Cartoline_Settaggi.h"

#include "shared/text/Fuzioni_Gps.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace cartoline {

namespace {

const QString Colonne = QStringLiteral("setNome,setRicX1,setRicY1,setRicX2,setRicY2,setBarX1,setBarY1,setBarX2,"
                                       "setBarY2,setLuminosita,setContrasto,setSharpen,setZoom,setSimbologia");

Settaggio DaRiga(const MySql::Recordset &rs)
{
    const auto n = [&](const char *c) { return Fuzioni::TXT(rs[QString::fromLatin1(c)]).toInt(); };
    Settaggio s;
    s.id = Fuzioni::TXT(rs["setId"]).toLongLong();
    s.nome = Fuzioni::TXT(rs["setNome"]);
    s.ricX1 = n("setRicX1");
    s.ricY1 = n("setRicY1");
    s.ricX2 = n("setRicX2");
    s.ricY2 = n("setRicY2");
    s.barX1 = n("setBarX1");
    s.barY1 = n("setBarY1");
    s.barX2 = n("setBarX2");
    s.barY2 = n("setBarY2");
    s.luminosita = n("setLuminosita");
    s.contrasto = n("setContrasto");
    s.sharpen = n("setSharpen");
    s.zoom = n("setZoom");
    s.simbologia = Fuzioni::TXT(rs["setSimbologia"]);
    return s;
}

QVariantList Valori(const Settaggio &s)
{
    return {s.nome.trimmed(), s.ricX1, s.ricY1,      s.ricX2,     s.ricY2,   s.barX1, s.barY1,
            s.barX2,          s.barY2, s.luminosita, s.contrasto, s.sharpen, s.zoom,  s.simbologia};
}

} // namespace

std::optional<QList<Settaggio>> CaricaSettaggi()
{
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs, "select setId," + Colonne + " from settaggiscansioni order by setNome", {},
                       "caricamento settaggi scansioni"))
        return std::nullopt;
    QList<Settaggio> l;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        l << DaRiga(rs);
    return l;
}

std::optional<Settaggio> LeggiSettaggio(qint64 id)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs, "select setId," + Colonne + " from settaggiscansioni where setId=?", {id},
                       "lettura settaggio scansioni") ||
        rs.RecordCount() != 1)
        return std::nullopt;
    rs.MoveFirst();
    return DaRiga(rs);
}

std::optional<qint64> SalvaSettaggio(const Settaggio &s)
{
    if (s.id > 0) {
        QVariantList v = Valori(s);
        v << s.id;
        if (!MySql::Esegui(0,
                           "update settaggiscansioni set setNome=?,setRicX1=?,setRicY1=?,setRicX2=?,setRicY2=?,"
                           "setBarX1=?,setBarY1=?,setBarX2=?,setBarY2=?,setLuminosita=?,setContrasto=?,"
                           "setSharpen=?,setZoom=?,setSimbologia=? where setId=?",
                           v, "salvataggio settaggio scansioni"))
            return std::nullopt;
        return s.id;
    }
    if (!MySql::Esegui(0, "insert into settaggiscansioni (" + Colonne + ") values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                       Valori(s), "salvataggio settaggio scansioni"))
        return std::nullopt;
    return std::max<qint64>(0, MySql::UltimoIdInserito.toLongLong());
}

bool EliminaSettaggio(qint64 id)
{
    return MySql::Esegui(0, "delete from settaggiscansioni where setId=?", {id}, "eliminazione settaggio scansioni");
}

std::optional<int> Coordinata(const QString &testo)
{
    const QString t = testo.trimmed();
    if (t.isEmpty() || !Fuzioni::IsNumeric(t))
        return std::nullopt;
    return int(std::floor(Fuzioni::ValDecimale(t)));
}

QList<Priorita> PrioritaIniziale(const QList<Settaggio> &settaggi)
{
    QList<Priorita> l;
    for (const Settaggio &s : settaggi)
        l << Priorita{QStringLiteral("1"), s.id, s.nome};
    return l;
}

bool InUso(const Priorita &p)
{
    return Fuzioni::ValDecimale(p.uso) != 0;
}

int SpostaSu(QList<Priorita> &l, int r)
{
    if (r < 1 || r >= l.size())
        return r;
    l.swapItemsAt(r, r - 1);
    return r - 1;
}

int SpostaGiu(QList<Priorita> &l, int r)
{
    if (r < 0 || r >= l.size() - 1)
        return r;
    l.swapItemsAt(r, r + 1);
    return r + 1;
}

Rettangolo DaTrascinamento(double premutoX, double premutoY, double x, double y, double f)
{
    if (f <= 0)
        return {};
    return {std::min(premutoX, x) / f + 5, std::min(premutoY, y) / f, std::max(premutoX, x) / f + 5,
            std::max(premutoY, y) / f};
}

double ValMio(const QString &testo)
{
    static const QRegularExpression numero(QStringLiteral("^\\s*[-+]?\\d*\\.?\\d+"));
    const QRegularExpressionMatch m = numero.match(testo);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0;
}

} // namespace cartoline
