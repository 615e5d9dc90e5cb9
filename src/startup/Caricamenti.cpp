#include "startup/Caricamenti.h"

#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

namespace caricamenti {

namespace {

bool errore(const QString &contesto, const QString &descrizione)
{
    MySql::ScriviErrore(contesto, descrizione);
    return false;
}

} // namespace

int NumeroCataloghi()
{
    return TabellaCataloghi[0].codice.toInt();
}

bool CaricaCataloghi()
{
    for (size_t k = 1; k < TabellaCataloghi.size(); ++k)
        TabellaCataloghi[k] = RecordCatalogo{0, "0", {}, 0, {}};
    TabellaCataloghi[0].codice = "0";
    ++GenerazioneCataloghi;
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select * from cataloghi", {}, "nel caricare i cataloghi"))
        return false;
    size_t k = 0;
    for (; !rs.Eof() && k + 1 < TabellaCataloghi.size(); rs.MoveNext()) {
        RecordCatalogo &c = TabellaCataloghi[++k];
        c.id = rs.TxtNum("id").toInt();
        c.codice = rs.Txt("codice");
        c.descrizione = rs.Txt("Descrizione");
        c.ente_id = rs.TxtNum("ente_id").toInt();
        c.nome_campo = rs.Txt("Nome_Campo");
    }
    TabellaCataloghi[0].codice = QString::number(k);
    return true;
}

bool CaricaLetturisti()
{
    main_prg::ScriviLog("Caricamento LETTURISTI");
    // A reload after a change of branch must not keep the readers of the previous branch.
    std::fill(TabellaLetturisti.begin(), TabellaLetturisti.end(), RecordLetturista{});
    const QString sql = "select * from letturista where letturista_sede_id=?";
    const QVariant sede = Fuzioni::TXTNUM(main_prg::Sede_id).toInt();
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs, sql, {sede}, "nel caricare i letturisti"))
        return false;
    if (rs.Eof()) {
        // A branch without readers gets the test reader, once.
        if (!MySql::EseguiQuery(0,
                                "insert into letturista (letturista_nome, letturista_sede_id, letturista_numero) "
                                "values ('Letturista per TEST', ?, 990)",
                                {sede}) ||
            !MySql::Esegui(0, rs, sql, {sede}, "nel caricare i letturisti") || rs.Eof())
            return errore("nel caricare i letturisti", "inserimento del letturista di test fallito");
    }
    for (; !rs.Eof(); rs.MoveNext()) {
        bool ok = false;
        int n = rs.TxtNum("Letturista_numero").toInt(&ok);
        if (!ok || n < 0 || n >= int(TabellaLetturisti.size()))
            return errore("nel caricare i letturisti",
                          "numero terminale fuori intervallo: " + rs.Txt("Letturista_numero"));
        RecordLetturista &l = TabellaLetturisti[size_t(n)];
        l.id = rs.TxtNum("letturista_id").toInt();
        l.numero = rs.Txt("Letturista_numero");
        l.nome = rs.Txt("letturista_nome");
        l.telefono = rs.Txt("letturista_telefono");
    }
    main_prg::ScriviLog("Ok");
    return true;
}

bool CaricaUtilizzatori()
{
    for (size_t i = 1; i < TabellaUtilizzatori.size(); ++i)
        TabellaUtilizzatori[i] = RecordUtilizzatore{};
    main_prg::ScriviLog("Caricamento UTILIZZATORI");
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs, "select * from utilizzatori", {}, "nel caricare gli Utilizzatori"))
        return false;
    if (rs.Eof())
        return errore("nel caricare gli Utilizzatori", "nessun utilizzatore");
    for (; !rs.Eof(); rs.MoveNext()) {
        bool ok = false;
        int id = rs.TxtNum("id").toInt(&ok);
        if (!ok || id < 0 || id >= int(TabellaUtilizzatori.size()))
            return errore("nel caricare gli Utilizzatori", "id fuori intervallo: " + rs.Txt("id"));
        TabellaUtilizzatori[size_t(id)] = RecordUtilizzatore{id, rs.Txt("nome")};
    }
    main_prg::ScriviLog("Ok");
    return true;
}

bool CaricaStrutturaLetture()
{
    main_prg::ScriviLog("Caricamento STRUTTURA LETTURE");
    for (size_t i = 1; i < StrutturaLetture.size(); ++i)
        StrutturaLetture[i] = CampoLetture{};
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs, "SHOW COLUMNS IN letture_appoggio", {}, "nel caricare la struttura tabella letture"))
        return false;
    if (rs.Eof())
        return errore("nel caricare la struttura tabella letture", "nessuna colonna");
    size_t i = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        if (++i >= StrutturaLetture.size())
            return errore("nel caricare la struttura tabella letture", "più di 210 colonne");
        CampoLetture &c = StrutturaLetture[i];
        c.nome = rs.Txt("Field");
        c.tipo = rs.Txt("Type");
        c.nullo = "NO";
        c.predefinito = rs.Txt("Default");
        c.extra = rs.Txt("Extra");
    }
    main_prg::ScriviLog("Ok");
    return true;
}

} // namespace caricamenti
