// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of the settings store on files of its own: defaults for absent keys, texts read back
// as written (also by a later store on the same file), the file's layout, and a store that
// cannot be written.
#include "settingsstore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using platform::SettingsStore;

class TestSettingsStore : public QObject {
    Q_OBJECT

private slots:
    void init();
    void absentKeyGivesTheDefault();
    void writtenTextReadsBack_data();
    void writtenTextReadsBack();
    void keysLiveInTheirSection();
    void unwritableStoreReportsFailure();

private:
    QString storeFile() const { return m_dir->filePath(QStringLiteral("orlimo.ini")); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSettingsStore::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSettingsStore::absentKeyGivesTheDefault() {
    SettingsStore store = SettingsStore::fileStore(storeFile());
    QCOMPARE(store.read("Settings", "MainLeft", "1000"), QStringLiteral("1000"));

    // A key of the same name in another section is another key.
    store.write("Other", "MainLeft", "5");
    QVERIFY(store.flush());
    SettingsStore later = SettingsStore::fileStore(storeFile());
    QCOMPARE(later.read("Settings", "MainLeft", "1000"), QStringLiteral("1000"));
    QCOMPARE(later.read("Settings", "MainTop", QString()), QString());
}

void TestSettingsStore::writtenTextReadsBack_data() {
    QTest::addColumn<QString>("text");

    QTest::newRow("placement") << "1000";
    QTest::newRow("fraction") << "1234.5";
    QTest::newRow("empty") << "";
    QTest::newRow("spaces around") << "  12  ";
    QTest::newRow("comma") << "1,5";
    QTest::newRow("equals and semicolon") << "a=b;c";
    QTest::newRow("at sign first") << "@Invalid()";
    QTest::newRow("quotes and backslash") << "\"x\\y\"";
    QTest::newRow("line break") << "2\n";
    QTest::newRow("devanagari") << u"\u0939\u093F\u0928\u094D\u0926\u0940"_qs;
}

void TestSettingsStore::writtenTextReadsBack() {
    QFETCH(QString, text);

    {
        SettingsStore store = SettingsStore::fileStore(storeFile());
        store.write("Settings", "MainLeft", text);
        QCOMPARE(store.read("Settings", "MainLeft", "default"), text);
        QVERIFY(store.flush());
    }
    SettingsStore later = SettingsStore::fileStore(storeFile());
    QCOMPARE(later.read("Settings", "MainLeft", "default"), text);
}

void TestSettingsStore::keysLiveInTheirSection() {
    SettingsStore store = SettingsStore::fileStore(storeFile());
    store.write("Settings", "MainLeft", "1000");
    store.write("Settings", "MainTop", "-15");
    QVERIFY(store.flush());

    QFile file(storeFile());
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString contents = QString::fromUtf8(file.readAll());
    const qsizetype section = contents.indexOf("[Settings]\n");
    QVERIFY2(section >= 0, qPrintable(contents));
    QVERIFY2(contents.indexOf("\nMainLeft=1000\n") > section, qPrintable(contents));
    QVERIFY2(contents.indexOf("\nMainTop=-15\n") > section, qPrintable(contents));
}

void TestSettingsStore::unwritableStoreReportsFailure() {
    // A regular file where the store's folder would have to be: no user, root included, can
    // create the store there.
    const QString blocker = m_dir->filePath(QStringLiteral("blocker"));
    {
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString fileName = blocker + QStringLiteral("/orlimo.ini");

    {
        SettingsStore store = SettingsStore::fileStore(fileName);
        QCOMPARE(store.read("Settings", "MainLeft", "1000"), QStringLiteral("1000"));
        store.write("Settings", "MainLeft", "2000");
        QVERIFY(!store.flush());
        QCOMPARE(store.read("Settings", "MainTop", "3000"), QStringLiteral("3000"));
    }
    SettingsStore later = SettingsStore::fileStore(fileName);
    QCOMPARE(later.read("Settings", "MainLeft", "1000"), QStringLiteral("1000"));
    QVERIFY(!QFile::exists(fileName));
}

QTEST_APPLESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
