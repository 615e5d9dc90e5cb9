/*
 * Turns the texts of one reading into a period and a verdict on it. PassoDaLettura copies the
 * fields first, so an early return still carries them, with proDie at "0" and a type telling the
 * caller how far the reading got.
 */
#include "shared/readings/Consumi_Periodo.h"

#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"

#include <cmath>

namespace consumi {

QString ProDie(double consumo, qint64 giorni)
{
    // Cut, not rounded: 3 over 7 days is 0.4285714286 and becomes 0.42857142. The caller must rule
    // out zero days.
    return QString::number(consumo / double(giorni), 'f', 10).left(10);
}

PassoConsumi PassoDaLettura(const LetturaConsumo &l)
{
    PassoConsumi passo;
    PeriodoConsumo &p = passo.periodo;
    p.pdr = qint64(Fuzioni::ValoreIniziale(l.pdr));
    p.matricola = l.matricola;
    p.fornitura = l.fornitura;
    p.dataAtt = l.dataAtt;
    p.dataPre = l.dataPre;
    p.letAttLetta = l.lettura;
    p.letPre = l.letPre;
    p.letAtt = p.letAttLetta;
    // The default from here on; later steps lower it to Niente or raise it to Aggiorna.
    passo.tipo = PassoConsumi::Tipo::Ricalcolo;
    if (!Fuzioni::IsData(p.dataAtt) || !Fuzioni::IsData(p.dataPre) || !Fuzioni::IsNumeric(p.letAtt) ||
        !Fuzioni::IsNumeric(p.letPre))
        return passo;
    double letta = Fuzioni::ValoreIniziale(p.letAtt);
    const double precedente = Fuzioni::ValoreIniziale(p.letPre);
    if (precedente > letta) {
        // A meter that went past its last figure: only when its digits explain the jump.
        const bool giro = Fuzioni::IsNumeric(l.cifre) &&
                          Fuzioni::ValoreIniziale(l.cifre) == double(Fuzioni::NumeroInTesto(precedente).size()) &&
                          letta > 0;
        if (!giro) {
            passo.tipo = PassoConsumi::Tipo::Niente;
            return passo;
        }
        // With 4 digits, from 9990 to 15 the reading counts as 10015, so 25 were consumed.
        // letAttLetta keeps the 15.
        letta += std::pow(10.0, Fuzioni::ValoreIniziale(l.cifre));
        p.letAtt = Fuzioni::NumeroInTesto(letta);
    }
    const qint64 giorni = Fuzioni::ValoreData(p.dataPre).daysTo(Fuzioni::ValoreData(p.dataAtt));
    if (giorni == 0) {
        passo.tipo = PassoConsumi::Tipo::Niente;
        return passo;
    }
    p.proDie = ProDie(letta - precedente, giorni);
    // Compared as cut text, so equal readings and tiny consumptions both stay Ricalcolo.
    if (p.proDie != u"0.00000000")
        passo.tipo = PassoConsumi::Tipo::Aggiorna;
    return passo;
}

} // namespace consumi
