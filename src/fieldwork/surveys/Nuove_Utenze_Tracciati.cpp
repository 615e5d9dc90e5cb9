#include "fieldwork/surveys/Nuove_Utenze_Tracciati.h"

#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Numeri.h"

#include <utility>

namespace campo {

namespace {

using Cella = std::function<QString(const NuovaUtenza &)>;
struct Colonna {
    const char *titolo;
    Cella cella;
};

Cella col(const char *nome)
{
    return [nome](const NuovaUtenza &u) { return u[nome]; };
}

Cella virgola(const char *nome)
{
    return [nome](const NuovaUtenza &u) { return QString(u[nome]).replace('.', ','); };
}

Cella extra(int parte)
{
    return [parte](const NuovaUtenza &u) { return ParteExtra(u["extra"], parte); };
}

Cella foto(int n)
{
    return [n](const NuovaUtenza &u) { return u.foto[size_t(n - 1)]; };
}

const QList<Colonna> &contatto()
{
    static const QList<Colonna> c = {
        {"Data", col("data_lettura")},
        {"Nome Utente", extra(2)},
        {"Telefono", extra(1)},
        {"Comune", col("localita")},
        {"Indirizzo", col("indirizzo")},
        {"Civico", col("civico")},
        {"Barrato", col("barrato")},
        {"Scala", col("scala")},
        {"Piano", col("piano")},
        {"Interno", col("interno")},
        {"Matricola", col("matricola")},
        {"Lettura", col("lettura")},
        {"Foto 1", foto(1)},
        {"Foto 2", foto(2)},
        {"Foto 3", foto(3)},
        {"Note", col("nota")},
        {"Latitudine", virgola("latitudine")},
        {"Longitudine", virgola("longitudine")},
    };
    return c;
}

const QList<Colonna> &visitaDatata()
{
    static const QList<Colonna> c = {
        {"Matricola", col("matricola")},
        {"Lettura", col("lettura")},
        {"Indirizzo", col("indirizzo")},
        {"Civico", col("civico")},
        {"Barrato", col("barrato")},
        {"Località", col("localita")},
        {"Data e ora",
         [](const NuovaUtenza &u) {
             return "'" + QString(u["data_lettura"]).replace('/', '-') + " " + u["ora_lettura"];
         }},
        {"Note", col("nota")},
        {"Latitudine", col("latitudine")},
        {"Longitudine", col("longitudine")},
        {"Numero_satelliti", col("numero_satelliti")},
        {"Foto", foto(1)},
        {"Foto 2", foto(2)},
        {"Foto 3", foto(3)},
    };
    return c;
}

const QList<Colonna> &codiceETerminale()
{
    static const QList<Colonna> c = {
        {"Codice Utente", col("codice_utente")},
        {"Matricola", col("matricola")},
        {"Data lettura", col("data_lettura")},
        {"Lettura", col("lettura")},
        {"Accessibilità", col("acc_nuova")},
        {"Cifre", col("cifre")},
        {"Località", col("localita")},
        {"Indirizzo", col("indirizzo")},
        {"Civico", col("civico")},
        {"Barrato", col("barrato")},
        {"Note", col("nota")},
        {"Latitudine", col("latitudine")},
        {"Longitudine", col("longitudine")},
        {"Terminale", col("terminale")},
    };
    return c;
}

const QList<Colonna> &generale()
{
    static const QList<Colonna> c = {
        {"By Pass", extra(3)},
        {"Matricola", col("matricola")},
        {"Calibro", [](const NuovaUtenza &u) { return CellaCalibro(u["classe"]); }},
        {"Mensola", extra(1)},
        {"Lettura", col("lettura")},
        {"CAP", col("cap")},
        {"Località", col("localita")},
        {"Indirizzo", col("indirizzo")},
        {"Isolato", extra(2)},
        {"Civico", col("civico")},
        {"Barrato", col("barrato")},
        {"Scala", col("scala")},
        {"Piano", col("piano")},
        {"Interno", col("interno")},
        {"Data", col("data_lettura")},
        {"Note", [](const NuovaUtenza &u) { return "." + u["nota"]; }},
        {"Foto1", foto(1)},
        {"Foto2", foto(2)},
        {"Foto3", foto(3)},
        {"latitudine", virgola("latitudine")},
        {"longitudine", virgola("longitudine")},
    };
    return c;
}

TracciatoNuoveUtenze tracciato(const QList<Colonna> &colonne, QString titolo, bool conFoto)
{
    TracciatoNuoveUtenze t;
    t.titolo = std::move(titolo);
    t.foto = conFoto;
    for (const Colonna &c : colonne)
        t.intestazioni << QString::fromUtf8(c.titolo);
    t.riga = [&colonne](const NuovaUtenza &u) {
        QStringList celle;
        for (const Colonna &c : colonne)
            celle << c.cella(u);
        return celle;
    };
    return t;
}

} // namespace

QString ParteExtra(const QString &extra, int parte)
{
    const QStringList p = extra.split('|');
    if (parte == 3)
        return p.size() >= 3 ? p[2] : QStringLiteral("NO");
    return p.size() >= 2 ? p[parte - 1] : QString();
}

QString CellaCalibro(const QString &classe)
{
    if (classe == u"0" || !Fuzioni::IsNumeric(classe))
        return {};
    return "G" + Fuzioni::RiempiCampo(classe, "N", 4);
}

TracciatoNuoveUtenze TracciatoNuoveUtenzePer(const QString &azienda, const QString &voceMese, const QString &anno)
{
    const QString mese = voceMese.trimmed();
    if (azienda == u"MULVO")
        return tracciato(contatto(), {}, true);
    if (azienda == u"XZ" || azienda == u"XZ_TEST" || azienda == u"XZ_PROD")
        return tracciato(visitaDatata(),
                         "JOV - Elenco contatori non a ruolo: JOV - Sorvenna_" + mese + "_" + anno + "_Acqua", true);
    if (azienda == u"DORVASCO" || azienda == u"DORVASCO_TEST")
        return tracciato(codiceETerminale(), "BOLVIN - Elenco contatori non a ruolo: " + mese, false);
    if (azienda == u"BOVINTA_ENERGIA")
        return tracciato(generale(), "Elenco contatori non a ruolo: BOVINTA ENERGIA - Bovinta_" + mese + "_" + anno,
                         true);
    return tracciato(generale(), {}, true);
}

} // namespace campo
