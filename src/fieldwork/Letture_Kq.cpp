#include "fieldwork/Letture_Kq.h"

#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"

namespace campo {

namespace {

const char *const Colonne[] = {"pdr",           "sequenza",       "guasto",    "nota_guasto",
                               "notifica1",     "nota_notifica1", "notifica2", "nota_notifica2",
                               "notifica3",     "nota_notifica3", "notifica4", "nota_notifica4",
                               "amministratore"};

} // namespace

QStringList VociLavorazioniKq(const QList<Fuzioni::RigaLavorazione> &righe)
{
    QStringList voci;
    for (const Fuzioni::RigaLavorazione &r : righe)
        if (r.ente == u"KQ")
            voci << Fuzioni::RiempiCampo(r.lav, "SS", 6) + " - " + r.nome;
    return voci;
}

QString NumeroDaVoceKq(const QString &voce)
{
    return voce.left(6).trimmed();
}

bool LeggiLettureKq(const QString &progressivo, QList<QStringList> &righe, QString &errore)
{
    righe.clear();
    if (!Fuzioni::IsIntero(progressivo)) {
        errore = "lavorazione non valida: " + progressivo;
        return false;
    }
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select * from letture_kq where progressivo = ?", {progressivo}, "nel leggere i dati KQ",
                       MySql::Origine::Tabelle)) {
        errore = MySql::UltimoErrore;
        return false;
    }
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList riga;
        for (const char *c : Colonne)
            riga << rs.Txt(QString::fromLatin1(c));
        righe << riga;
    }
    return true;
}

const QStringList &IntestazioniKq()
{
    static const QStringList t = {"PDR",  "Seq.",      "Guasto", "Note",      "Notifica1", "Note",          "Notifica2",
                                  "Note", "Notifica3", "Note",   "Notifica4", "Note",      "Amministratore"};
    return t;
}

int FotoDaColonnaKq(int colonna)
{
    return colonna >= 2 && colonna <= 12 && colonna % 2 == 0 ? colonna / 2 : 0;
}

} // namespace campo
