// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of CSV read row by row: the same rows and faults whatever the sizes of the reads that
// bring the bytes in (a byte at a time, a few, all at once); a row at fault passed over to the
// line after the one it began on; a NUL byte or a failed read ending the text; a row longer
// than the limit passed over without being held.
#include "bytesource.h"
#include "csvrowreader.h"
#include "systemtext.h"

#include <QStringList>
#include <QTest>

namespace {

QString faultName(lab::CsvRowReader::Fault fault) {
    switch (fault) {
    case lab::CsvRowReader::Fault::TooLong:
        return QStringLiteral("too long");
    case lab::CsvRowReader::Fault::NotUtf8:
        return QStringLiteral("not UTF-8");
    case lab::CsvRowReader::Fault::QuoteNeverClosed:
        return QStringLiteral("quote never closed");
    case lab::CsvRowReader::Fault::TextAfterQuote:
        return QStringLiteral("text after quote");
    case lab::CsvRowReader::Fault::StrayQuote:
        return QStringLiteral("stray quote");
    case lab::CsvRowReader::Fault::StrayCarriageReturn:
        return QStringLiteral("stray carriage return");
    }
    return {};
}

// Every step of reading the text, one a line: "2: a|b" for a row on line 2 (with "$" after a
// row the text ends in, without a line break), "3! stray quote" for a fault, and how it ended.
QString stepsOf(lab::CsvRowReader::Source source, qsizetype limit = 64) {
    lab::CsvRowReader reader(std::move(source), limit);
    QStringList steps;
    for (int guard = 0; guard < 1000; ++guard) {
        switch (reader.next()) {
        case lab::CsvRowReader::Step::Row: {
            QStringList fields;
            for (QByteArrayView field : reader.fields()) {
                fields << platform::shownBytes(field);
            }
            steps << QStringLiteral("%1: %2%3")
                         .arg(reader.line())
                         .arg(fields.join(u'|'), reader.rowEndsWithLineBreak() ? "" : "$");
            break;
        }
        case lab::CsvRowReader::Step::Fault:
            steps << QStringLiteral("%1! %2").arg(reader.line()).arg(faultName(reader.fault()));
            break;
        case lab::CsvRowReader::Step::End:
            switch (reader.ending()) {
            case lab::CsvRowReader::Ending::Whole:
                steps << QStringLiteral("end");
                break;
            case lab::CsvRowReader::Ending::NulByte:
                steps << QStringLiteral("NUL on %1").arg(reader.line());
                break;
            case lab::CsvRowReader::Ending::ReadFailed:
                steps << QStringLiteral("read failed on %1").arg(reader.line());
                break;
            }
            return steps.join(u'\n');
        }
    }
    return QStringLiteral("no end");
}

} // namespace

class TestCsvRowReader : public QObject {
    Q_OBJECT

private slots:
    void steps_data();
    void steps();
    void longRowIsReadPast();
    void readFailure();
};

void TestCsvRowReader::steps_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("steps");

    QTest::newRow("nothing") << QByteArray() << "end";
    QTest::newRow("a row") << QByteArray("a,b\n") << "1: a|b\nend";
    QTest::newRow("without its line feed") << QByteArray("a,b\nc") << "1: a|b\n2: c$\nend";
    QTest::newRow("empty fields") << QByteArray(",\n\n") << "1: |\n2: \nend";
    QTest::newRow("CR LF") << QByteArray("a,b\r\nc\r\n") << "1: a|b\n2: c\nend";
    QTest::newRow("a byte-order mark") << QByteArray("\xEF\xBB\xBF\"a\",b\n") << "1: a|b\nend";
    QTest::newRow("a byte-order mark alone") << QByteArray("\xEF\xBB\xBF") << "end";
    QTest::newRow("a byte-order mark's bytes later")
        << QByteArray("a\n\xEF\xBB\xBF\n") << "1: a\n2: \\u{feff}\nend";
    QTest::newRow("quotes, commas and line breaks in quotes")
        << QByteArray("\"x,y\",\"say \"\"hi\"\"\",\"1\n2\r\n3\"\nnext\n")
        << "1: x,y|say \"hi\"|1\\u{000a}2\\u{000d}\\u{000a}3\n4: next\nend";
    QTest::newRow("an empty quoted field") << QByteArray("\"\",\"\"\"\"\n") << "1: |\"\nend";
    QTest::newRow("UTF-8") << QByteArray("\xe0\xa5\xaa,\xf0\x9f\x98\x80\n")
                           << "1: \xe0\xa5\xaa|\xf0\x9f\x98\x80\nend";
    // A row at fault is passed over to the line after the one it began on.
    QTest::newRow("a stray quote")
        << QByteArray("a\nb\"c,d\ne\n") << "1: a\n2! stray quote\n3: e\nend";
    QTest::newRow("a stray carriage return")
        << QByteArray("a\rb\nc\n") << "1! stray carriage return\n2: c\nend";
    QTest::newRow("a carriage return at the end")
        << QByteArray("a\r") << "1! stray carriage return\nend";
    QTest::newRow("text after a closing quote")
        << QByteArray("\"a\"b\nc\n") << "1! text after quote\n2: c\nend";
    QTest::newRow("a quote never closed, the lines after it read again")
        << QByteArray("x,\"4\na,b\n") << "1! quote never closed\n2: a|b\nend";
    // The quote opened on line 1 closes on line 2: the row is at fault, and line 2 is read
    // as a row of its own (its quote is then stray).
    QTest::newRow("a row cut inside its quotes, and the next glued on")
        << QByteArray("x,\"4\ny,\"7\",z\nw\n") << "1! text after quote\n2: y|7|z\n3: w\nend";
    QTest::newRow("not UTF-8") << QByteArray("a\n\xff,b\nc\n") << "1: a\n2! not UTF-8\n3: c\nend";
    QTest::newRow("not UTF-8 in quotes over two lines")
        << QByteArray("\"\xc3\n\x28\",b\nc\n") << "1! not UTF-8\n3: c\nend";
    QTest::newRow("an overlong form") << QByteArray("\xc0\xaf\n") << "1! not UTF-8\nend";
    QTest::newRow("a surrogate") << QByteArray("\xed\xa0\x80\n") << "1! not UTF-8\nend";
    QTest::newRow("a NUL byte ends it") << QByteArray("a\nb\0c\nd\n", 8) << "1: a\nNUL on 2";
    QTest::newRow("a NUL byte in quotes") << QByteArray("a\n\"\0\"\nd\n", 8) << "1: a\nNUL on 2";
    QTest::newRow("a NUL byte in a row at fault") << QByteArray("a\"\0\nd\n", 6) << "NUL on 1";
    QTest::newRow("too long") << QByteArray("ok\n" + QByteArray(100, 'x') + "\nok\n")
                              << "1: ok\n2! too long\n3: ok\nend";
    // Passed over to the line after its first: the rest of the long quotes are read as rows.
    QTest::newRow("too long in quotes, over lines")
        << QByteArray("\"" + QByteArray(40, 'x') + "\n" + QByteArray(40, 'y') + "\"\nok\n")
        << "1! too long\n2! stray quote\n3: ok\nend";
}

void TestCsvRowReader::steps() {
    QFETCH(QByteArray, text);
    QFETCH(QString, steps);
    for (const qsizetype step : {qsizetype(1), qsizetype(2), qsizetype(7), qsizetype(1 << 20)}) {
        QCOMPARE(stepsOf(bytesSource(text, step)), steps);
    }
}

// A line of many times the limit, as a planted file could hold, is read past in pieces.
void TestCsvRowReader::longRowIsReadPast() {
    const QByteArray text = "ok\n" + QByteArray(64 * 1024 * 1024, 'x') + "\nlast\n";
    QCOMPARE(stepsOf(bytesSource(text, 1 << 20), 1024),
             QStringLiteral("1: ok\n2! too long\n3: last\nend"));
}

void TestCsvRowReader::readFailure() {
    const QByteArray text = "a\nb\nc\n";
    QCOMPARE(stepsOf(bytesSource(text, 1, 3)), QStringLiteral("1: a\nread failed on 2"));
    QCOMPARE(stepsOf(bytesSource(text, 1, 0)), QStringLiteral("read failed on 1"));
    // Passing over a row at fault, too.
    QCOMPARE(stepsOf(bytesSource("\"a\"b" + QByteArray(10, 'c'), 1, 6)),
             QStringLiteral("1! text after quote\nread failed on 1"));
}

QTEST_APPLESS_MAIN(TestCsvRowReader)
#include "tst_csvrowreader.moc"
