// levelconf-gateway's options: the command line, its configuration file and the password
// file, each rule a row.
#include "gateway/GatewayOptions.h"

#include <QtTest>

using namespace levelconf;

namespace
{
QString summary(const GatewayOptions &o)
{
    QStringList addresses;
    for (quint8 a : o.addresses)
        addresses << QString::number(a);
    return QStringLiteral("port=%1 mqtt=%2 ca=%3 user=%4 password=%5 id=%6 addresses=%7 "
                          "interval=%8 prefix=%9/%10 discovery=%11 queue=%12 cert=%13 key=%14 "
                          "retries=%15 spool=%16")
        .arg(o.port, o.broker.text(), o.caFile, o.username, o.password, o.clientId,
             addresses.join(','))
        .arg(o.intervalMs)
        .arg(o.topicPrefix, o.discoveryPrefix, o.discovery ? "on" : "off")
        .arg(o.queueSize)
        .arg(QFileInfo(o.certFile).fileName(), QFileInfo(o.keyFile).fileName())
        .arg(o.authRetries)
        .arg(o.spoolDir);
}

void write(const QString &path, const QByteArray &bytes, QFile::Permissions mode)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    QVERIFY(f.setPermissions(mode));
}
} // namespace

class tst_GatewayOptions : public QObject
{
    Q_OBJECT

private slots:
    void options_data()
    {
        QTest::addColumn<QStringList>("args"); // CONFIG and PASSWORD name the files below
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QString>("expected"); // part of the summary, or the whole error

        const QStringList port{"--port", "/dev/ttyUSB0"};
        QTest::newRow("defaults")
            << port << QByteArray()
            << "port=/dev/ttyUSB0 mqtt=mqtt://localhost:1883 ca= user= password= "
               "id=levelconf-";
        QTest::newRow("defaults, the rest")
            << port << QByteArray()
            << "addresses= interval=1000 prefix=levelconf/homeassistant discovery=on "
               "queue=3600";
        QTest::newRow("TLS takes its own port")
            << port + QStringList{"--mqtt", "mqtts://broker.example"} << QByteArray()
            << "mqtt=mqtts://broker.example:8883";
        QTest::newRow("a port of the broker") << port + QStringList{"--mqtt", "mqtt://[::1]:1884"}
                                              << QByteArray() << "mqtt=mqtt://[::1]:1884";
        QTest::newRow("addresses and ranges")
            << port + QStringList{"--addresses", "1-3, 7"} << QByteArray() << "addresses=1,2,3,7";
        QTest::newRow("interval in seconds")
            << port + QStringList{"--interval", "0.25"} << QByteArray() << "interval=250";
        QTest::newRow("no discovery")
            << port + QStringList{"--no-discovery"} << QByteArray() << "discovery=off";
        QTest::newRow("the file, the command line winning")
            << QStringList{"--config", "CONFIG", "--interval", "5"}
            << QByteArray("# the tank farm\nport = /dev/ttyS1\n\ninterval = 2\nqueue-size=10\n")
            << "port=/dev/ttyS1 mqtt=mqtt://localhost:1883";
        QTest::newRow("the file, the command line winning, the rest")
            << QStringList{"--config", "CONFIG", "--interval", "5"}
            << QByteArray("port = /dev/ttyS1\ninterval = 2\nqueue-size=10\n")
            << "interval=5000 prefix=levelconf/homeassistant discovery=on queue=10";
        QTest::newRow("the password from its file")
            << QStringList{"--config", "CONFIG"}
            << QByteArray("port=/dev/ttyS1\nusername = gw\npassword-file = PASSWORD\n")
            << "user=gw password=s3cret id=";

        // Refused, with what a person needs to put it right.
        QTest::newRow("a password on the command line")
            << port + QStringList{"--password=x"} << QByteArray()
            << "a password is never given on the command line, where every user of the "
               "machine can read it: give --password-file";
        QTest::newRow("a password in the file")
            << QStringList{"--config", "CONFIG"} << QByteArray("port=/dev/ttyS1\npassword = x\n")
            << "CONFIG, line 2: no password here; put it in a file only the gateway can read "
               "and name it in password-file";
        QTest::newRow("an unknown key")
            << QStringList{"--config", "CONFIG"} << QByteArray("colour = red\n")
            << "CONFIG, line 1: unknown key \"colour\"";
        QTest::newRow("a key twice")
            << QStringList{"--config", "CONFIG"} << QByteArray("port=a\nport=b\n")
            << "CONFIG, line 2: port is given twice";
        QTest::newRow("a value the file gets wrong")
            << QStringList{"--config", "CONFIG"} << QByteArray("port=a\n interval = soon\n")
            << "CONFIG, line 2: interval must be seconds from 0 to 3600, such as 1 or 0.5, not "
               "\"soon\"";
        QTest::newRow("a configuration that is no file")
            << QStringList{"--config", "."} << QByteArray()
            << ".: it is a folder, not a regular file";
        QTest::newRow("no port") << QStringList{} << QByteArray() << "--port DEVICE is required";
        QTest::newRow("a negative interval")
            << port + QStringList{"--interval", "-1"} << QByteArray()
            << "--interval must be seconds from 0 to 3600, such as 1 or 0.5, not \"-1\"";
        QTest::newRow("an address twice") << port + QStringList{"--addresses", "1-3,2"}
                                          << QByteArray() << "--addresses names address 2 twice";
        QTest::newRow("the search's address")
            << port + QStringList{"--addresses", "255"} << QByteArray()
            << "--addresses must be addresses from 0 to 254 such as 1,2,5 or 1-30, not \"255\"";
        QTest::newRow("credentials in the address")
            << port + QStringList{"--mqtt", "mqtt://gw:pw@broker"} << QByteArray()
            << "--mqtt no user name or password in the broker's address: give --username and "
               "--password-file";
        QTest::newRow("another scheme")
            << port + QStringList{"--mqtt", "http://broker"} << QByteArray()
            << "--mqtt the broker is given as mqtt://HOST[:PORT] or mqtts://HOST[:PORT], not "
               "\"http://broker\"";
        QTest::newRow("a CA without TLS")
            << port + QStringList{"--ca-file", "/etc/ca.pem"} << QByteArray()
            << "a CA file, a certificate and a key are for a broker over TLS (mqtts://)";
        QTest::newRow("a key without TLS")
            << port + QStringList{"--cert-file", "TLS/client.pem", "--key-file", "TLS/client.key"}
            << QByteArray()
            << "a CA file, a certificate and a key are for a broker over TLS (mqtts://)";
        QTest::newRow("a password without a user")
            << port + QStringList{"--password-file", "PASSWORD"} << QByteArray()
            << "a password file needs a user name (--username)";
        QTest::newRow("a client name that would split its topic")
            << port + QStringList{"--client-id", "site/1"} << QByteArray()
            << "--client-id must be 1 to 64 characters without /, +, # or blanks, not "
               "\"site/1\"";
        QTest::newRow("a wildcard in the prefix")
            << port + QStringList{"--topic-prefix", "tanks/#"} << QByteArray()
            << "--topic-prefix must be topic levels joined by /, none of them empty, without "
               "+ or #, in UTF-8 and at most 65000 bytes, not \"tanks/#\"";
        QTest::newRow("an empty level in the prefix")
            << port + QStringList{"--discovery-prefix", "ha//x"} << QByteArray()
            << "--discovery-prefix must be topic levels joined by /, none of them empty, "
               "without + or #, in UTF-8 and at most 65000 bytes, not \"ha//x\"";
        QTest::newRow("a prefix too long for a topic")
            << port + QStringList{"--topic-prefix", QString(65001, 'a')} << QByteArray()
            << "--topic-prefix must be topic levels joined by /, none of them empty, without "
               "+ or #, in UTF-8 and at most 65000 bytes, not \"" +
                   QString(65001, 'a') + "\"";
        QTest::newRow("a prefix that was not UTF-8")
            << port + QStringList{"--topic-prefix", QString("tanks") + QChar::ReplacementCharacter}
            << QByteArray()
            << "--topic-prefix must be topic levels joined by /, none of them empty, without "
               "+ or #, in UTF-8 and at most 65000 bytes, not \"tanks" +
                   QString(QChar::ReplacementCharacter) + "\"";

        // A control character in any value: refused, named, and shown escaped whole.
        QTest::newRow("a tab in the prefix")
            << port + QStringList{"--topic-prefix", "tanks\tnorth"} << QByteArray()
            << "--topic-prefix must not hold control characters, not \"tanks\\tnorth\"";
        QTest::newRow("a NUL in the file")
            << QStringList{"--config", "CONFIG"} << QByteArray("port=a\ntopic-prefix = a\0b\n", 26)
            << "CONFIG, line 2: topic-prefix must not hold control characters, not \"a\\x00b\"";
        QTest::newRow("an escape in the port")
            << QStringList{"--port", "/dev/tty\x1b[2J"} << QByteArray()
            << "--port must not hold control characters, not \"/dev/tty\\x1b[2J\"";
        QTest::newRow("a file that is not UTF-8")
            << QStringList{"--config", "CONFIG"} << QByteArray("port=/dev/tty\xff\n")
            << "CONFIG: not UTF-8 text";

        // A password in a refused address is never shown.
        QTest::newRow("credentials in an address of another scheme")
            << port + QStringList{"--mqtt", "tcp://gw:pa55@broker"} << QByteArray()
            << "--mqtt the broker is given as mqtt://HOST[:PORT] or mqtts://HOST[:PORT], not "
               "\"tcp://***@broker\"";
        QTest::newRow("credentials in the file, with a port out of range")
            << QStringList{"--config", "CONFIG"}
            << QByteArray("port=a\nmqtt = mqtt://gw:p@ss@broker:99999\n")
            << "CONFIG, line 2: mqtt the broker is given as mqtt://HOST[:PORT] or "
               "mqtts://HOST[:PORT], not \"mqtt://***@broker:99999\"";
        QTest::newRow("credentials on a line of their own")
            << QStringList{"--config", "CONFIG"} << QByteArray("port=a\nmqtt://gw:pa55@broker\n")
            << "CONFIG, line 2: \"mqtt://***@broker\" is not key = value";
        QTest::newRow("credentials and a tab")
            << port + QStringList{"--mqtt", "mqtt://gw:pa55@bro\tker"} << QByteArray()
            << "--mqtt must not hold control characters, not \"mqtt://***@bro\\tker\"";

        // The password file.
        QTest::newRow("an empty password file")
            << port + QStringList{"--username", "gw", "--password-file", "EMPTY"} << QByteArray()
            << "EMPTY: no password on its first line";
        QTest::newRow("a password file others can read")
            << port + QStringList{"--username", "gw", "--password-file", "OPEN"} << QByteArray()
            << "OPEN: other users can read it; make it readable by the gateway alone (chmod "
               "600), or give --allow-readable-password";
        QTest::newRow("one others can read, allowed")
            << QStringList{"--config", "CONFIG", "--allow-readable-password"}
            << QByteArray("port=a\nusername=gw\npassword-file=OPEN\n") << "password=open";
        QTest::newRow("allowed in the file")
            << QStringList{"--config", "CONFIG"}
            << QByteArray("port=a\nusername=gw\npassword-file=OPEN\nallow-readable-password=yes\n")
            << "password=open";

        // The TLS files, each loaded and checked at once.
        const QStringList tls = port + QStringList{"--mqtt", "mqtts://broker"};
        QTest::newRow("a CA file that is not there")
            << tls + QStringList{"--ca-file", "/no/ca.pem"} << QByteArray()
            << "/no/ca.pem: it cannot be opened (No such file or directory)";
        QTest::newRow("a device for a CA file")
            << tls + QStringList{"--ca-file", "/dev/null"} << QByteArray()
            << "/dev/null: it is a character device, not a regular file";
        QTest::newRow("a CA file that is no certificate")
            << tls + QStringList{"--ca-file", "TLS/client.key"} << QByteArray()
            << "TLS/client.key: holds no certificate in PEM form";
        QTest::newRow("a certificate without its key")
            << tls + QStringList{"--cert-file", "TLS/client.pem"} << QByteArray()
            << "a client certificate (--cert-file) and its key (--key-file) go together";
        QTest::newRow("another's key")
            << tls + QStringList{"--cert-file", "TLS/client.pem", "--key-file", "TLS/other.key"}
            << QByteArray() << "TLS/other.key: not the key of the certificate in TLS/client.pem";
        QTest::newRow("a key under a pass phrase")
            << tls + QStringList{"--cert-file", "TLS/client.pem", "--key-file", "TLS/encrypted.key"}
            << QByteArray()
            << "TLS/encrypted.key: the key is encrypted; give it without a pass phrase, "
               "readable by the gateway alone";
        QTest::newRow("a key for a certificate")
            << tls + QStringList{"--cert-file", "TLS/client.key", "--key-file", "TLS/client.key"}
            << QByteArray() << "TLS/client.key: holds no certificate in PEM form";
        QTest::newRow("an expired certificate")
            << tls + QStringList{"--cert-file", "TLS/expired.pem", "--key-file", "TLS/client.key"}
            << QByteArray() << "TLS/expired.pem: the certificate has expired";
        QTest::newRow("a certificate and its key")
            << tls + QStringList{"--ca-file",      "TLS/ca.pem", "--cert-file",
                                 "TLS/client.pem", "--key-file", "TLS/client.key"}
            << QByteArray() << "cert=client.pem key=client.key";

        QTest::newRow("the spool and the refusals")
            << port +
                   QStringList{"--spool-dir", "/var/lib/levelconf-gateway", "--auth-retries", "3"}
            << QByteArray() << "retries=3 spool=/var/lib/levelconf-gateway";
        QTest::newRow("no refusals at all")
            << port + QStringList{"--auth-retries", "0"} << QByteArray()
            << "--auth-retries must be a number of refusals from 1 to 1000000, or forever, not "
               "\"0\"";
        QTest::newRow("a queue of nothing")
            << port + QStringList{"--queue-size", "0"} << QByteArray()
            << "--queue-size must be a number of readings from 1 to 1000000, not \"0\"";
    }
    void options()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, config);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString configPath = dir.filePath("gateway.conf");
        const QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner;
        const QFile::Permissions open = own | QFile::ReadGroup | QFile::ReadOther;
        const QList<QPair<QString, QString>> files = {{"PASSWORD", dir.filePath("password")},
                                                      {"EMPTY", dir.filePath("empty")},
                                                      {"OPEN", dir.filePath("open")},
                                                      {"TLS/", LEVELCONF_TEST_DATA "/tls/"}};
        write(files[0].second, "s3cret\nignored\n", own);
        write(files[1].second, "\nignored\n", own);
        write(files[2].second, "open\n", open);
        for (const auto &[name, path] : files) {
            config.replace(name.toUtf8(), path.toUtf8());
            args.replaceInStrings(name, path);
            expected.replace(name, path);
        }
        write(configPath, config, own);
        expected.replace("CONFIG", configPath);
        args.replaceInStrings("CONFIG", configPath);

        QString error;
        const std::optional<GatewayOptions> o = parseGatewayOptions(args, &error);
        if (o)
            QVERIFY2(summary(*o).contains(expected), qPrintable(summary(*o)));
        else
            QCOMPARE(error, expected);
    }

    // What to publish and for how long a sensor is remembered, and the forget run, which
    // needs no port.
    void lifecycleOptions_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected"); // the summary, or the error
        const QStringList port{"--port", "/dev/ttyUSB0"};
        QTest::newRow("defaults") << port << "changes=0 heartbeat=60 forget-after=604800 forget=-";
        QTest::newRow("changes") << port + QStringList{"--publish", "changes", "--heartbeat", "5m"}
                                 << "changes=1 heartbeat=300 forget-after=604800 forget=-";
        QTest::newRow("forget after hours, or never")
            << port + QStringList{"--forget-after", "12h"}
            << "changes=0 heartbeat=60 forget-after=43200 forget=-";
        QTest::newRow("never") << port + QStringList{"--forget-after", "0"}
                               << "changes=0 heartbeat=60 forget-after=0 forget=-";
        QTest::newRow("forget one, no port") << QStringList{"--forget", "12345"}
                                             << "changes=0 heartbeat=60 forget-after=604800 "
                                                "forget=12345";
        QTest::newRow("publish what") << port + QStringList{"--publish", "some"}
                                      << "--publish must be all or changes, not \"some\"";
        QTest::newRow("a time without its unit")
            << port + QStringList{"--forget-after", "7w"}
            << "--forget-after must be a time such as 7d, 12h, 30m or 45s, not \"7w\"";
        QTest::newRow("a heartbeat of nothing")
            << port + QStringList{"--heartbeat", "0"}
            << "--heartbeat must be a time such as 7d, 12h, 30m or 45s, not \"0\"";
        QTest::newRow("a serial that is none")
            << QStringList{"--forget", "tank"} << "--forget takes a serial number, not \"tank\"";
    }
    void lifecycleOptions()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        QString error;
        const std::optional<GatewayOptions> o = parseGatewayOptions(args, &error);
        if (!o) {
            QCOMPARE(error, expected);
            return;
        }
        QCOMPARE(QStringLiteral("changes=%1 heartbeat=%2 forget-after=%3 forget=%4")
                     .arg(o->changesOnly)
                     .arg(o->heartbeatS)
                     .arg(o->forgetAfterS)
                     .arg(o->forget ? QString::number(*o->forget) : QString("-")),
                 expected);
    }
};

QTEST_GUILESS_MAIN(tst_GatewayOptions)
#include "tst_gatewayoptions.moc"
