// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of the runtime folder the toolkit makes for itself, runtime-NAME in the temporary
// folder, when XDG_RUNTIME_DIR is unset or unusable: one made while the program starts is gone
// once it has started, one that was there before stays, and so does one somebody put a file
// in. The toolkit is asked for the folder as it asks at its start; the temporary folder is the
// case's own (TMPDIR).
#include "toolkitruntimefolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <pwd.h>
#include <unistd.h>

class TestToolkitRuntimeFolder : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void madeWhileStartingIsRemoved_data();
    void madeWhileStartingIsRemoved();

private:
    QString runtimeFolder() const {
        return m_temporary->filePath(QStringLiteral("runtime-") +
                                     QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name));
    }

    std::unique_ptr<QTemporaryDir> m_temporary;
    QByteArray m_tmpdir;
    QByteArray m_runtime;
};

void TestToolkitRuntimeFolder::init() {
    m_temporary = std::make_unique<QTemporaryDir>();
    QVERIFY(m_temporary->isValid());
    m_tmpdir = qgetenv("TMPDIR");
    m_runtime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(m_temporary->path()));
}

void TestToolkitRuntimeFolder::cleanup() {
    qputenv("TMPDIR", m_tmpdir);
    qputenv("XDG_RUNTIME_DIR", m_runtime);
    m_temporary.reset();
}

void TestToolkitRuntimeFolder::madeWhileStartingIsRemoved_data() {
    QTest::addColumn<QString>("runtime"); // XDG_RUNTIME_DIR, under the case's folder
    QTest::addColumn<bool>("thereBefore");
    QTest::addColumn<bool>("filled"); // a file put in the folder while the program starts
    QTest::addColumn<bool>("left");
    QTest::newRow("unset, made at the start") << QString() << false << false << false;
    QTest::newRow("unusable, made at the start") << "open-to-all" << false << false << false;
    QTest::newRow("unset, there before") << QString() << true << false << true;
    QTest::newRow("unset, made and filled at the start") << QString() << false << true << true;
}

void TestToolkitRuntimeFolder::madeWhileStartingIsRemoved() {
    QFETCH(QString, runtime);
    QFETCH(bool, thereBefore);
    QFETCH(bool, filled);
    QFETCH(bool, left);
    if (runtime.isEmpty()) {
        qunsetenv("XDG_RUNTIME_DIR");
    } else {
        // Not the user's alone, so the toolkit turns to a folder of its own.
        const QString folder = m_temporary->filePath(runtime);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::WriteOther | QFile::ExeOther));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    }
    if (thereBefore) {
        QVERIFY(QDir().mkdir(runtimeFolder()));
        QVERIFY(QFile::setPermissions(runtimeFolder(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^QStandardPaths: ")));
    {
        const platform::ToolkitRuntimeFolder watched;
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
                 runtimeFolder());
        QVERIFY(QFileInfo(runtimeFolder()).isDir());
        if (filled) {
            QFile file(runtimeFolder() + QLatin1String("/socket"));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }
    QCOMPARE(QFileInfo::exists(runtimeFolder()), left);
}

QTEST_GUILESS_MAIN(TestToolkitRuntimeFolder)

#include "tst_toolkitruntimefolder.moc"
