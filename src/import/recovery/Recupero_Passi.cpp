#include "import/recovery/Recupero_Passi.h"

#include "import/reader/Lettore_Preavviso.h"
#include "import/sidefiles/File_Ente.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"

namespace recupero {

QString NomeEnteAppalto(const QString &appalto)
{
    bool ok = false;
    const int id = Fuzioni::Trim(appalto).toInt(&ok);
    if (!ok || id < 0 || id >= int(Fuzioni::TabellaAppalti.size()))
        return {};
    return Fuzioni::TabellaAppalti[size_t(id)].ente_nome;
}

EsitoChiave ConFile(const Contesto &contesto, const FileChiave &f,
                    const std::function<EsitoChiave(const QString &percorso)> &leggi, QString *scelto)
{
    const QString file = file_ente::ScegliFile({f.titolo, f.modello, contesto.cartella});
    if (scelto)
        *scelto = file;
    if (const esiti::Esito nome = file_ente::NomeScelto(file); !nome.ok)
        return EsitoChiave::Da(nome);
    if (!f.erratoXls.isEmpty())
        if (const esiti::Esito tipo = file_ente::FileCorretto(file, "xls", false, f.erratoXls); !tipo.ok)
            return EsitoChiave::Da(tipo);
    const file_ente::Clessidra clessidra;
    return leggi(file);
}

void RapportoConteggio(EsitoChiave &e, const QString &titolo, const QString &testo, const QString &titoloNessuno,
                       const QString &testoNessuno)
{
    if (e.modificate > 0)
        e.Rapporto("!", titolo, testo.arg(e.modificate));
    else
        e.Rapporto("!", titoloNessuno, testoNessuno);
}

void ContaRiga(EsitoChiave &e, int cambiate)
{
    if (cambiate > 0) {
        ++e.abbinate;
        ++e.modificate;
    }
}

EsitoChiave SuLetture(file_ente::Per per, const QString &lavorazione, const QStringList &colonne,
                      const QString &contesto, const Applicazione &applica)
{
    MySql::Transazione t(1);
    if (!t.Ok())
        return EsitoChiave::Guasto(MySql::UltimoErrore);
    file_ente::LettureLavorazione letture;
    if (!letture.Carica(per, lavorazione, colonne, contesto))
        return EsitoChiave::Guasto(MySql::UltimoErrore);
    EsitoChiave e = applica(letture);
    if (!e.ok)
        return e;
    if (!letture.Scrivi(contesto))
        return EsitoChiave::Guasto(MySql::UltimoErrore);
    if (PassoRecupero)
        PassoRecupero("scritte");
    if (!t.Commit())
        return EsitoChiave::Guasto(MySql::UltimoErrore);
    return e;
}

EsitoChiave PerRighe(file_ente::Per per, const QString &lavorazione, const QStringList &colonne,
                     const QString &contesto, int da, int a, Fuzioni::Avanzamento *avanzamento, const Riga &riga,
                     const Conclusione &fine)
{
    return SuLetture(per, lavorazione, colonne, contesto, [&](file_ente::LettureLavorazione &letture) {
        EsitoChiave e;
        for (int i = da; i < a; ++i) {
            Fuzioni::AggiornaAvanzamento(avanzamento, i - da + 1, a - da);
            if (EsitoChiave r = riga(letture, i, e); !r.ok)
                return r;
        }
        Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
        if (fine)
            if (EsitoChiave r = fine(letture, e); !r.ok)
                return r;
        return e;
    });
}

EsitoChiave PerLinee(file_ente::Per per, const QString &lavorazione, const QString &file, int daRiga,
                     const QStringList &colonne, const QString &contesto, Fuzioni::Avanzamento *avanzamento,
                     const Linea &linea)
{
    QString errore;
    const auto righe = file_ente::LeggiRighe(file, errore);
    if (!righe)
        return EsitoChiave::Guasto(errore);
    return PerRighe(per, lavorazione, colonne, contesto, daRiga, int(righe->size()), avanzamento,
                    [&](file_ente::LettureLavorazione &letture, int n, EsitoChiave &e) {
                        return linea(letture, n + 1, righe->at(n), e);
                    });
}

bool InStato(const file_ente::LettureLavorazione &letture, int i, const QStringList &stati)
{
    return stati.contains(letture.Testo(i, "stato"));
}

QString PuliziaContatto(const QString &contatto, bool minuscolo)
{
    QString c = minuscolo ? contatto.toLower() : contatto;
    c.remove(' ').remove("+39");
    if (!c.isEmpty() && !c.contains('@'))
        c = importazione::Pulizia_telefono_218(c);
    return c;
}

QStringList Campi(const QString &riga)
{
    return riga.isEmpty() ? QStringList() : riga.split(';');
}

EsitoChiave CampiInsufficienti(int riga, int campi, int servono)
{
    return EsitoChiave::Guasto("riga " + QString::number(riga) + ": " + QString::number(campi) +
                               " campi, ne servono almeno " + QString::number(servono));
}

EsitoChiave NonNumerico(int riga, const QString &cosa, const QString &valore)
{
    return EsitoChiave::Guasto("riga " + QString::number(riga) + ": " + cosa + " non numerico (" + valore + ")");
}

} // namespace recupero
