// GRUVO_SVILUPPO (a 66-character line for disconnection orders, fixed-width marks otherwise) and
// JOV (the client's record copied by pieces with the reading's values between them).

#include "export/Smistamento.h"
#include "export/rules/Record_Distacco.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/database/MySql_Localita.h"
#include "startup/main_prg_Log.h"

namespace esportazione::regole {

namespace {

void gruvoSviluppo(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    if (l[QStringLiteral("utente")] == u"STACCO") { // a disconnection order
        ctx.record = RecordDistacco(l);
        return;
    }
    RecordFisso r(ctx.record, ctx.tracciato);
    if (l[QStringLiteral("segn1")] == u"1")
        r.Inserisci(QStringLiteral("segn1"), Spazi(2));
    if (!l[QStringLiteral("Nota")].isEmpty())
        r.Inserisci(QStringLiteral("NEW_RecordTipoU"), QStringLiteral("*"));
    if (VariazioneIndirizzo(l))
        r.Inserisci(QStringLiteral("NEW_RecordTipoE"), QStringLiteral("*"));
    if (VariazioneContatore(l))
        r.Inserisci(QStringLiteral("NEW_RecordTipoC"), QStringLiteral("*"));
    if (!l[QStringLiteral("matricola_nuova")].isEmpty())
        r.Inserisci(QStringLiteral("NEW_RecordTipoA"), QStringLiteral("*"));
}

QString pezzoConsumo(const QString &consumo)
{
    const QString c = Tr(consumo);
    if (!Numerico(c))
        return QStringLiteral("+0000000.00");
    if (Valore(c) < 0)
        return Riempi(c, "N", 8) + QStringLiteral(".00"); // the minus stays first
    return QLatin1Char('+') + Riempi(c, "N", 7) + QStringLiteral(".00");
}

// One character of the line for a note code. A longer code would move every later piece, so it
// is cut to its first character and the reading is named in a warning that holds the file back.
QString pezzoCodice(ContestoRegola &ctx, const char *colonna)
{
    const QString t = Tr(ctx.lettura[QLatin1String(colonna)]);
    if (t == u"0" || t.isEmpty())
        return QStringLiteral(" ");
    if (t.size() == 1)
        return t;
    const QString testo = "Il codice " + QLatin1String(colonna) + " [" + t +
                          "] della lettura id=" + ctx.lettura[QStringLiteral("id")] +
                          " non sta nell'unico carattere del tracciato JOV: inviato il solo primo carattere, "
                          "correggere la segnalazione da EDITA LETTURA";
    main_prg::ScriviLog("### " + testo);
    ctx.avvisa(testo, true);
    return t.left(1);
}

void jov(ContestoRegola &ctx)
{
    RecordLettura &l = ctx.lettura;
    // A shorter client record still gives every piece its own positions.
    const QString extra = l[QStringLiteral("extra")].leftJustified(428, QLatin1Char(' '));
    const qint64 luogo = l.Intero(QStringLiteral("locazione_nuova"));
    const QString pezzoLuogo =
        luogo != 0 ? Riempi(MySql::Get_locazione_codificata(ctx.appaltoId, QString::number(luogo), QStringLiteral("<")),
                            "SD", 2) +
                         QLatin1Char('T')
                   : QStringLiteral("  F");
    QString pezzoNote = Spazi(60) + QLatin1Char('F');
    const QString noteNuove = Tr(l[QStringLiteral("note_nuove")]);
    if (!noteNuove.isEmpty() && noteNuove != Tr(l[QStringLiteral("NOTE")])) {
        QString nota = l[QStringLiteral("note_nuove")];
        pezzoNote = Riempi(PuliziaCampoNote(nota), "SD", 60) + QLatin1Char('T');
        l.Imposta(QStringLiteral("note_nuove"), nota);
    }
    const QString matricola = l[QStringLiteral("matricola")];
    const QString pezzoMatricola = Vuoto(matricola) ? QStringLiteral("0000000000") : Riempi(matricola, "N", 10);
    const QString cifre = Tr(l[QStringLiteral("cifre_nuove")]);
    const QString pezzoCifre = !cifre.isEmpty() && cifre != Tr(l[QStringLiteral("CIFRE")])
                                   ? Riempi(cifre, "N", 1) + QLatin1Char('T')
                                   : QStringLiteral("0F");
    const QString lettura = l[QStringLiteral("lettura")];
    const QString pezzoLettura = !Vuoto(lettura) && l[QStringLiteral("Lettura_Eseguita")] == u"E"
                                     ? Riempi(lettura, "N", 7) + QStringLiteral(".00")
                                     : Spazi(10);
    QString s = Car(extra, 1, 124) + pezzoLuogo + pezzoNote + Car(extra, 189, 47) +
                Riempi(FormatoData(l[QStringLiteral("data_lettura")], QStringLiteral("yyyyMMdd")), "SD", 8) +
                Riempi(FormatoOra(l[QStringLiteral("ora_lettura")], QStringLiteral("HHmm")), "SD", 4) +
                pezzoCodice(ctx, "segn1") + pezzoCodice(ctx, "segn2") + Spazi(40) +
                Riempi(l[QStringLiteral("terminale")], "N", 2) + Car(extra, 292, 48) + pezzoMatricola +
                Car(extra, 350, 11) + QLatin1Char('F') + pezzoCifre + Car(extra, 364, 42) + pezzoLettura +
                pezzoConsumo(l[QStringLiteral("consumo")]) + Car(extra, 427, 2);
    ctx.record = s.left(289) + QStringLiteral("98") + s.mid(291);
}

} // namespace

void RegistraGRUVO_SVILUPPO_JOV(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("inline:GRUVO_SVILUPPO"), gruvoSviluppo);
    registro.Registra(QStringLiteral("inline:JOV"), jov);
}

} // namespace esportazione::regole
