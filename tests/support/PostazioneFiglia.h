#pragma once
// Another workstation: a child process of this test program that runs one of its tests on the parent's
// databases, tells what it does in lines on its output, and stops where the parent holds it until the
// parent lets it go on. With the server's view of its connection, a test shows deterministically that
// one workstation waits for another's lock.

#include <QByteArray>
#include <QHash>
#include <QProcess>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

namespace zt {

class PostazioneFiglia {
public:
    PostazioneFiglia() = default;
    ~PostazioneFiglia();
    PostazioneFiglia(const PostazioneFiglia &) = delete;
    PostazioneFiglia &operator=(const PostazioneFiglia &) = delete;

    // Runs the test `filtro` of this program on the databases `databasi` ("<main> <branch>"), with the
    // extra environment `ambiente`.
    bool avvia(const QString &filtro, const QString &databasi, const QHash<QString, QString> &ambiente);
    // The rest of the first line the child wrote that starts with `inizio`, once it is there; nothing
    // when the child ended or `ms` passed first.
    std::optional<QString> riga(const QString &inizio, int ms = 120000);
    // True when such a line is already there (reads what the child wrote so far, does not wait).
    bool scritta(const QString &inizio);
    // Lets the child held in AttendiGenitore() go on.
    bool prosegui();
    // Waits for the child's end; true when it ended of itself with 0.
    bool fine(int ms = 120000);
    bool inCorso() const { return p_.state() != QProcess::NotRunning; }
    qint64 pid() const { return p_.processId(); }
    QString uscita() const { return QString::fromUtf8(uscita_); }

private:
    QProcess p_;
    QByteArray uscita_;
};

// In the child: one line for the parent, at once.
void Riferisci(const QString &riga);
// In the child: waits for the parent's prosegui().
void AttendiGenitore();
// In the child: a hook that, the first time it is called and only when the environment variable
// `variabile` is set, writes "FERMO" and waits for the parent's prosegui().
std::function<void()> FermoUnaVolta(const char *variabile);
// In the child: "CONNESSIONE <id>", the server's id of the program's connection to the branch database.
void RiferisciConnessione();

// In the parent: true once the server shows the connection `id` (see RiferisciConnessione) a second or
// more into one statement: it waits for a lock (a statement of these tests takes milliseconds); false when `figlio`
// wrote a line starting with `finito` first, or it ended, or `ms` passed.
bool AttendeUnBlocco(QSqlDatabase db, qint64 id, PostazioneFiglia &figlio, const QString &finito, int ms = 60000);
// In the parent: true once a connection to `db`'s server other than `db`'s own has waited a second or more
// in a statement on the shared lock rows (MySql::PrendiBlocco); false when `finito()` turned true first,
// or `ms` passed.
bool AttendeUnaRigaDiBlocco(QSqlDatabase db, const std::function<bool()> &finito, int ms = 120000);

// In the parent: two workstations at once. The child test `filtro` starts with `primo` and is awaited
// until it writes "FERMO" (held in AttendiGenitore()), then again with `secondo`; when `attende`, the
// second must wait on a lock row of `db`'s server, else end first. Then the first goes on. The rest of
// each one's "ESITO " line ("nessuno" without one); each must end well.
struct EsitiDiDue {
    QString primo, secondo;
};
EsitiDiDue DuePostazioniInsieme(const QString &filtro, const QString &databasi, const QHash<QString, QString> &primo,
                                const QHash<QString, QString> &secondo, QSqlDatabase db, bool attende);

} // namespace zt
