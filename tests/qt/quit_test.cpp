// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// Every way out shows the farewell box, then ends the program with status 1
// and nothing on standard error. Each way runs the program as a child process.
#include "fixture.h"
#include "tests.h"

#include "platform/qt/application.h"
#include "ui/qt/u_tva.h"

#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstring>

using namespace ruxamo;
using namespace ruxamo::test;

int ruxamo::test::run_child(TApplication& app, const char* way) {
    arm_watchdog(way);
    app.create_form(frm_tva);
    auto farewell = std::make_unique<modal_answer>();
    QTimer::singleShot(0, &app, [way] {
        frm_tva->activateWindow();
        if (!QTest::qWaitForWindowActive(frm_tva)) std::fprintf(stderr, "window not active\n");
        if (std::strcmp(way, "fin") == 0) {
            QTest::mouseClick(frm_tva->findChild<QPushButton*>(QStringLiteral("cmd_end")),
                              Qt::LeftButton);
        } else if (std::strcmp(way, "quitter") == 0) {
            // Alt+F opens "&Fichier", Q picks "&Quitter".
            QTest::keyClick(frm_tva, Qt::Key_F, Qt::AltModifier);
            QMenu* file = frm_tva->findChild<QMenu*>(QStringLiteral("pdn_file"));
            if (QTest::qWaitFor([file] { return file->isVisible(); }))
                QTest::keyClick(file, Qt::Key_Q);
        } else if (std::strcmp(way, "close-box") == 0) {
            // What the window manager's close box and Alt+F4 ask for.
            frm_tva->windowHandle()->close();
        }
    });
    const int status = app.run();
    const seen_box& box = farewell->box();
    std::printf("%s|%s|%s\n", box.seen ? "box" : "no box", qPrintable(box.title),
                qPrintable(box.text));
    return status;
}

class quit_test : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { arm_watchdog(QTest::currentTestFunction(), std::chrono::seconds(60)); }
    void cleanup() { disarm_watchdog(); }

    void ways_out_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("&Fin") << "fin";
        QTest::newRow("&Quitter") << "quitter";
        QTest::newRow("close box") << "close-box";
    }
    void ways_out() {
        QFETCH(QString, way);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), way});
        QVERIFY(child.waitForFinished(50000));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        // The offscreen platform notes what it cannot do; a real display is
        // checked end to end.
        QString err;
        for (const QString& line : QString::fromUtf8(child.readAllStandardError()).split(u'\n'))
            if (!line.isEmpty() && !line.startsWith(QLatin1String("This plugin does not support")))
                err += line + u'\n';
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(err.isEmpty(), qPrintable(err));
        QCOMPARE(out, QStringLiteral("box|Information|Merci d'utiliser le programme RUXAMO.\n"
                                     "A bientôt.\n"));
        QCOMPARE(child.exitCode(), 1);
    }
};

int ruxamo::test::run_quit_tests(int argc, char** argv) {
    quit_test tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "quit_test.moc"
