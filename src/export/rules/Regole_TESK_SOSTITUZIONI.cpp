// TESK's meter replacements (delimited, ending with the separator): the fitter's answers at the
// meter, places, maker and reader in the client's words, then the job sheet of the reading.

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/database/MySql_Cataloghi.h"
#include "shared/text/Fuzioni_PulisciRiga.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"

namespace esportazione::regole {

namespace {

// The meter type's code in the catalogue when the answer points to a row of it, else its text.
QString siglaContatore(ContestoRegola &, const RispostaAttivita &r)
{
    if (!Numerico(r.valore) || Valore(r.valore) <= 0)
        return r.descrizione;
    const MySql::Recordset rs = LeggiPerRecord(1, QStringLiteral("select codice from cataloghi where id=?"),
                                               {Valore(r.valore)}, QStringLiteral("sigla contatore TESK"));
    return rs.Eof() ? r.descrizione : rs.Txt(QStringLiteral("codice"));
}

QString iniziale(ContestoRegola &, const RispostaAttivita &r)
{
    return r.descrizione.left(1).toUpper();
}

QString senzaMarchi(ContestoRegola &, const RispostaAttivita &r)
{
    return Tr(QString(r.descrizione).remove(QStringLiteral("AXIOMA")).remove(QStringLiteral("INTEGRA")));
}

QString soloCifre(ContestoRegola &, const RispostaAttivita &r)
{
    return Tr(r.descrizione.toLower().remove(QStringLiteral("cifre")));
}

// The fitter's answers and the record's fields they fill, in the order the fields are written;
// without a conversion the answer's text goes as it is.
const struct {
    const char *attivita, *campo;
    QString (*valore)(ContestoRegola &, const RispostaAttivita &);
} risposteTesk[] = {
    {"tipo_lettura", "NEW_tipo_lettura", iniziale},
    {"sigla_contatore", "NEW_sigla_contatore_nuovo", siglaContatore},
    {"codice_fabbricante", "NEW_fabbricante_nuovo_ctr", senzaMarchi},
    {"anno_ctr_nuovo", "NEW_anno_nuovo_ctr", nullptr},
    {"cifre_nuovo_ctr", "NEW_cifre_nuovo_ctr", soloCifre},
    {"sigillo_ctr", "NEW_sigillo_contatore", nullptr},
    {"sigillo_sic", "NEW_sigillo_sicurezza", nullptr},
    {"diametro", "NEW_diametro_nuovo_ctr", nullptr},
    {"tipo_centralizzazione", "NEW_TIPO_CENTRALIZZAZIONE", nullptr},
    {"attivita_da_eseguire", "NEW_ATTIVITA_DA_ESEGUIRE", nullptr},
};

void risposteDelMontatore(ContestoRegola &ctx, RecordDelimitato &s)
{
    const QHash<QString, RispostaAttivita> risposte = AttivitaConValori(ctx.lettura.Intero(QStringLiteral("id")));
    for (const auto &r : risposteTesk) {
        const auto trovata = risposte.constFind(QLatin1String(r.attivita));
        QString valore;
        if (trovata != risposte.cend())
            valore = r.valore ? r.valore(ctx, trovata.value()) : trovata->descrizione;
        s.Set(QLatin1String(r.campo), valore);
    }
}

void causale(const RecordLettura &l, RecordDelimitato &s)
{
    const QString segn1 = l[QStringLiteral("segn1")];
    const bool eseguita = InElenco(QStringLiteral("|0|1|2|4|5|P|S|V|"), segn1);
    s.Set(QStringLiteral("NEW_causale_lettura"), eseguita ? segn1 : QString());
    s.Set(QStringLiteral("NEW_causale"), eseguita ? QStringLiteral("OK") : segn1);
}

void teskSostituzioni(ContestoRegola &ctx)
{
    RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    causale(l, s);
    risposteDelMontatore(ctx, s);
    CodiciLocazioni(ctx, s);
    const int appalto = int(l.Intero(QStringLiteral("Appalto_id")));
    s.Set(QStringLiteral("nota"), Fuzioni::PulisciRigaImportata(Tr(l[QStringLiteral("Nota")]), appalto));
    const qint64 fabbricante = l.Intero(QStringLiteral("fabbricante"));
    s.Set(QStringLiteral("fabbricante"),
          fabbricante < 1 ? QString()
                          : MySql::TrascodificaCatalogo(QStringLiteral("fabbricante"), QString::number(fabbricante),
                                                        QStringLiteral("<"), appalto, QStringLiteral("DESCRIZIONE")));
    s.Set(QStringLiteral("NEW_des_letturista"), Fuzioni::GetNomeLetturista(l[QStringLiteral("terminale")]));
    // The terminal may add the meter's model after its number.
    const QString matricola = l[QStringLiteral("matricola_nuova")];
    if (matricola.contains(QLatin1Char(' ')) && !Vuoto(matricola))
        s.Set(QStringLiteral("matricola_nuova"), Tr(matricola.left(matricola.indexOf(QLatin1Char(' ')))));
    s.Ricomponi();
    Scheda(ctx, QStringLiteral("sostituzioni_tesk"), ctx.record);
}

} // namespace

void RegistraTESK_SOSTITUZIONI(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_TESK_SOSTITUZIONI"), teskSostituzioni);
}

} // namespace esportazione::regole
