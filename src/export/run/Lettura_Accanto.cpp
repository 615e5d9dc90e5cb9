#include "export/run/Lettura_Accanto.h"

#include "startup/MySql_Diretta.h"
#include "startup/MySql_Prova.h"

namespace esportazione {

namespace {

QString descrivi(const platform::odbc::Failure &f)
{
    return "[" + f.nativeCode + "] " + f.text;
}

} // namespace

LetturaAccanto::LetturaAccanto(const QString &istruzione)
{
    platform::client::Settings s;
    if (!MySql::ImpostazioniDirette(1, s, errore_))
        return;
    // On a cluster the read waits until this node has applied what the run committed before.
    s.session << QStringLiteral("SET SESSION wsrep_sync_wait=1");
    platform::odbc::Failure f;
    if (!connessione_.open(s, f)) {
        errore_ = descrivi(f);
        return;
    }
    filo_ = std::thread(&LetturaAccanto::leggi, this, istruzione);
}

LetturaAccanto::~LetturaAccanto()
{
    if (filo_.joinable())
        filo_.join();
}

std::optional<QStringList> LetturaAccanto::Attendi(QString &errore)
{
    if (filo_.joinable())
        filo_.join();
    errore = errore_;
    return riga_;
}

void LetturaAccanto::leggi(const QString &istruzione)
{
    if (ProvaLetturaAccanto && !ProvaLetturaAccanto()) {
        errore_ = QStringLiteral("lettura fermata dalla prova");
        return;
    }
    platform::client::Reader lettore(connessione_);
    if (!lettore.execute(MySql::prova::Invia(istruzione, "LetturaAccanto"))) {
        errore_ = descrivi(lettore.failure());
        return;
    }
    const QList<platform::odbc::Column> colonne = lettore.columns();
    platform::odbc::Rows righe(int(colonne.size()));
    QStringList prima;
    while (prima.isEmpty() && lettore.fetch(righe)) {
        if (righe.count() > 0)
            for (int c = 0; c < colonne.size(); ++c)
                prima << platform::odbc::toVariant(colonne[c].kind, righe.cell(0, c)).toString();
        righe.clear();
    }
    // The rest of the result, read to its end: the connection takes no other statement before.
    while (lettore.fetch(righe))
        righe.clear();
    if (lettore.failed()) {
        errore_ = descrivi(lettore.failure());
        return;
    }
    if (prima.isEmpty()) {
        errore_ = QStringLiteral("nessuna riga");
        return;
    }
    riga_ = prima;
}

} // namespace esportazione
