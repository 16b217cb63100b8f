#pragma once

// A home folder of the test's own, with Downloads and Documents, so that the
// app's file dialogs open in the same places on every machine; HOME is put
// back when it goes.

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace vallora::teste {

class PastaPessoal {
public:
    PastaPessoal()
        : _antes(qgetenv("HOME")) {
        qputenv("HOME", _casa.path().toUtf8());
        QDir(_casa.path()).mkdir("Downloads");
        QDir(_casa.path()).mkdir("Documents");
    }
    ~PastaPessoal() { qputenv("HOME", _antes); }
    PastaPessoal(const PastaPessoal&) = delete;
    PastaPessoal& operator=(const PastaPessoal&) = delete;
    QString downloads() const { return QDir(_casa.path()).filePath("Downloads"); }
    QString caminho() const { return _casa.path(); }

private:
    QTemporaryDir _casa;
    QByteArray _antes;
};

} // namespace vallora::teste
