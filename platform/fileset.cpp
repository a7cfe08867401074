#include "fileset.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUrl>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "savefile.h"

namespace vemra {

namespace {
const QLatin1String journalheader("VEMRA file set");
const QLatin1String oldkind("old");
const QLatin1String draftkind("journal"), commitkind("commit"), rollbackkind("rollback");

// A save's token: eight hexadecimal digits.
bool istoken(QStringView token) {
  const QStringView digits(u"0123456789abcdefABCDEF");
  return token.size() == 8 && std::all_of(token.begin(), token.end(), [&](QChar c) { return digits.contains(c); });
}

// The token of a save's file of the given kind beside the file named name
// (".name.token.vemra-kind"), or empty when the file is not one.
QString tokenof(const QString& file, const QString& name, QLatin1String kind) {
  const QString suffix = savefilesuffix(kind);
  const QString prefix = QLatin1Char('.') + name + QLatin1Char('.');
  if (file.size() != prefix.size() + 8 + suffix.size() || !file.startsWith(prefix) || !file.endsWith(suffix))
    return QString();
  const QString token = file.mid(prefix.size(), 8);
  return istoken(token) ? token : QString();
}

bool exists(const QString& path) {
  const QFileInfo info(path);
  return info.exists() || info.isSymLink();
}

QString injectedfailure() { return filefailurereason(EIO, QString()); }

// Writes the bytes to an open file and syncs them to the disk: empty or the reason.
QString writesynced(QFile& file, const QByteArray& bytes) {
  QString reason = writeall(file, bytes);
  if (reason.isEmpty()) reason = syncfile(file);
  return reason;
}
}  // namespace

void recoverfilesets(const QStringList& targets) { Tfileset::recover(targets); }

void Tfileset::recover(const QStringList& targets) {
  QSet<QString> files, folders;
  for (const QString& target : targets) {
    const QString file = resolvedpath(target);
    files.insert(file);
    folders.insert(QFileInfo(file).absolutePath());
  }
  // Saves past their commit point are finished first, with all their files;
  // the files of those that cannot be finished stay, as do those of a save
  // in progress, which holds its journal's lock.
  QSet<QString> pending;
  for (const QString& folder : folders) {
    const QDir dir(folder);
    for (QLatin1String kind : {commitkind, rollbackkind}) {
      for (const QString& name : dir.entryList({QLatin1Char('*') + savefilesuffix(kind)}, QDir::Files | QDir::Hidden)) {
        Tfileset set;
        if (readjournal(dir.filePath(name), set) &&
            std::all_of(set.members_.begin(), set.members_.end(),
                        [&](const Tmember& m) { return files.contains(m.target); })) {
          const Tmember* failed = nullptr;
          if (kind == commitkind)
            set.finishforward(true, failed);
          else
            set.finishrollback();
        }
        if (exists(dir.filePath(name))) pending.insert(name.chopped(savefilesuffix(kind).size()).right(8));
      }
    }
  }
  // What saves killed before their commit point left: new files and
  // journal drafts (a save in progress holds their locks).
  for (const QString& file : files) {
    const QFileInfo info(file);
    const QDir dir = info.absoluteDir();
    for (QLatin1String kind : {newfilekind, draftkind}) {
      for (const QString& name : dir.entryList({QLatin1Char('*') + savefilesuffix(kind)}, QDir::Files | QDir::Hidden)) {
        const QString token = tokenof(name, info.fileName(), kind);
        if (!token.isEmpty() && !pending.contains(token)) removeleftover(dir.filePath(name));
      }
    }
  }
}

Tfileset::Tfileset() : token_(newsavetoken()) {}

Tfileset::~Tfileset() {
  if (!committed_) removenewfiles();
}

QString Tfileset::newfile(const Tmember& m) const { return savefilename(m.target, token_, newfilekind); }

QString Tfileset::oldfile(const Tmember& m) const { return savefilename(m.target, token_, oldkind); }

QString Tfileset::journal(QLatin1String kind) const { return savefilename(members_.front().target, token_, kind); }

bool Tfileset::step() { return !hook_ || hook_(steps_++); }

void Tfileset::removenewfiles() {
  for (const Tmember& m : members_) QFile::remove(newfile(m));
}

QString Tfileset::add(const QString& target, const QByteArray& bytes) {
  Tmember& m = members_.emplace_back(Tmember{target, resolvedpath(target), QFileInfo(target).isFile(), -1, {}});
  if (!m.existed) {
    m.size = bytes.size();
    m.sha256 = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
  }
  QFile& file = *held_.emplace_back(std::make_unique<QFile>(newfile(m)));
  if (QString reason = createsavefile(file, target); !reason.isEmpty()) return reason;
  if (!step()) return injectedfailure();
  return writesynced(file, bytes);
}

QString Tfileset::writejournal() {
  QByteArray text = QByteArray(journalheader.data()) + '\n' + token_.toLatin1() + '\n';
  for (const Tmember& m : members_) {
    text += m.existed ? QByteArray("1 ") : "0 " + QByteArray::number(m.size) + ' ' + m.sha256.toHex() + ' ';
    text += QUrl::toPercentEncoding(m.target) + '\n';
  }
  const QString draft = journal(draftkind);
  QFile& file = *held_.emplace_back(std::make_unique<QFile>(draft));
  QString reason = createsavefile(file, QString());
  if (reason.isEmpty()) reason = writesynced(file, text);
  // Renamed while still open: its lock holds until the save is done.
  if (reason.isEmpty()) reason = step() ? renamefile(draft, journal(commitkind)) : injectedfailure();
  if (!reason.isEmpty()) {
    QFile::remove(draft);
    return reason;
  }
  syncfolder(QFileInfo(draft).absolutePath());
  committed_ = true;
  return QString();
}

bool Tfileset::readjournal(const QString& journal, Tfileset& set) {
  QFile& file = *set.held_.emplace_back(std::make_unique<QFile>(journal));
  if (!file.open(QIODevice::ReadOnly) || !lockleftover(file)) return false;
  const QList<QByteArray> lines = file.readAll().split('\n');
  if (lines.size() < 4 || lines[0] != journalheader.data() || !lines.last().isEmpty()) return false;
  set.token_ = QString::fromLatin1(lines[1]);
  if (!istoken(set.token_)) return false;
  set.committed_ = true;
  for (qsizetype i = 2; i + 1 < lines.size(); ++i)
    if (!readmember(lines[i], set.members_.emplace_back())) return false;
  return true;
}

bool Tfileset::readmember(const QByteArray& line, Tmember& m) {
  const QList<QByteArray> fields = line.split(' ');
  const bool proven = fields.size() == 4 && fields[0] == "0";
  if ((fields.size() != 2 && !proven) || (fields[0] != "0" && fields[0] != "1") || fields.last().isEmpty())
    return false;
  m.target = m.path = QUrl::fromPercentEncoding(fields.last());
  m.existed = fields[0] == "1";
  if (!proven) return true;
  bool ok = false;
  m.size = fields[1].toLongLong(&ok);
  m.sha256 = QByteArray::fromHex(fields[2]);
  return ok && m.size >= 0 && fields[2].size() == 64 && m.sha256.size() == 32;
}

QString Tfileset::placeall(bool resuming, const Tmember*& failed) {
  for (const Tmember& m : members_) {
    const QString fresh = newfile(m);
    if (resuming && !exists(fresh)) continue;
    failed = &m;
    if (QFileInfo(m.target).isDir()) return filefailurereason(EISDIR, QString());
    const QString old = oldfile(m);
    if (m.existed && !exists(old)) {
      if (!step()) return injectedfailure();
      // A hard link keeps the old file without taking its name away; where
      // the file system has none, the old file is moved aside.
      if (::link(QFile::encodeName(m.target).constData(), QFile::encodeName(old).constData()) != 0)
        if (QString reason = renamefile(m.target, old); !reason.isEmpty()) return reason;
    }
    if (!step()) return injectedfailure();
    if (QString reason = renamefile(fresh, m.target); !reason.isEmpty()) return reason;
  }
  failed = nullptr;
  QSet<QString> folders;
  for (const Tmember& m : members_) folders.insert(QFileInfo(m.target).absolutePath());
  for (const QString& folder : folders) syncfolder(folder);
  return QString();
}

QString Tfileset::finishforward(bool resuming, const Tmember*& failed) {
  if (QString reason = placeall(resuming, failed); !reason.isEmpty()) {
    rollback();
    return reason;
  }
  // The journal goes last, and only once every old file has gone: until
  // then the next save or reading of the set finishes the removal.
  bool removed = true;
  for (const Tmember& m : members_) {
    const QString old = oldfile(m);
    if (!step() || (exists(old) && !QFile::remove(old))) removed = false;
  }
  if (removed && step()) QFile::remove(journal(commitkind));
  return QString();
}

// A journal that cannot be marked stays a commit journal: the next save or
// reading of the set tries again to finish it.
void Tfileset::rollback() {
  if (!step() || !renamefile(journal(commitkind), journal(rollbackkind)).isEmpty()) return;
  finishrollback();
}

// The journal goes only once every old file is back: until then the next
// save or reading of the set tries again. A target that did not exist goes
// again only while it holds what the save wrote there: any other file found
// there (or any file, for a journal without that proof) is not the save's,
// and stays.
void Tfileset::finishrollback() {
  bool restored = true;
  for (auto m = members_.rbegin(); m != members_.rend(); ++m) {
    QFile::remove(newfile(*m));
    const QString old = oldfile(*m);
    if (!step()) {
      restored = false;
      continue;
    }
    // The old file may still be a link of the target itself (the save
    // failed before putting its new file in place): the rename then leaves
    // both names, and the kept one goes.
    if (exists(old)) {
      if (renamefile(old, m->target).isEmpty())
        QFile::remove(old);
      else
        restored = false;
    } else if (!m->existed && holdswritten(*m) && !QFile::remove(m->target)) {
      restored = false;
    }
  }
  if (restored) QFile::remove(journal(rollbackkind));
}

bool Tfileset::holdswritten(const Tmember& m) {
  // A link is not what the save wrote, whatever the file it points to holds.
  if (m.sha256.isEmpty() || QFileInfo(m.target).isSymLink()) return false;
  QFile file(m.target);
  if (!file.open(QIODevice::ReadOnly) || file.size() != m.size) return false;
  QCryptographicHash hash(QCryptographicHash::Sha256);
  return hash.addData(&file) && hash.result() == m.sha256;
}

QString Tfileset::commit(QString& failedpath) {
  // A save of these files that a killed program left unfinished goes first.
  QStringList targets;
  for (const Tmember& m : members_) targets.append(m.target);
  recover(targets);
  const Tmember* failed = nullptr;
  QString reason = writejournal();
  if (reason.isEmpty()) reason = finishforward(false, failed);
  if (!reason.isEmpty()) failedpath = (failed ? failed : &members_.front())->path;
  return reason;
}

}  // namespace vemra
