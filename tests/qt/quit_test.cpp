// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// Every way out shows the farewell box, then ends the program with status 1
// and nothing on standard error; a fault let out of a handler ends it at once.
// Each way runs the program as a child process.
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
#include <stdexcept>

#include <sys/resource.h>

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
        } else if (std::strcmp(way, "unguarded-fault") == 0) {
            // A handler connected without run_handler: its fault crosses Qt's
            // frames. No core file from the abort that follows.
            const rlimit no_core{0, 0};
            setrlimit(RLIMIT_CORE, &no_core);
            QPushButton* button = frm_tva->findChild<QPushButton*>(QStringLiteral("cmd_cal"));
            QObject::connect(button, &QPushButton::clicked, button,
                             [] { throw std::runtime_error("Division flottante par zéro"); });
            QTest::mouseClick(button, Qt::LeftButton);
            std::printf("went on after the fault\n");
            std::fflush(stdout);
        }
    });
    const int status = app.run();
    const seen_box& box = farewell->box();
    std::printf("%s|%s|%s\n", box.seen ? "box" : "no box", qPrintable(box.title),
                qPrintable(box.text));
    return status;
}

namespace {

// What a child left behind, for a failure's message: why it did not start or
// finish, and what it wrote (read, and so gone from the child's channels).
QString child_report(QProcess& child) {
    return QStringLiteral("%1\n-- its standard output:\n%2\n-- its standard error:\n%3")
        .arg(child.errorString(), QString::fromUtf8(child.readAllStandardOutput()),
             QString::fromUtf8(child.readAllStandardError()));
}

} // namespace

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
        if (!child.waitForFinished(50000)) QFAIL(qPrintable(child_report(child)));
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

    // A fault that a handler lets out ends the program where it crosses Qt's
    // frames, on every CPU alike: never a box on one and an abort on another.
    void a_fault_let_out_of_a_handler_ends_the_program() {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("unguarded-fault")});
        if (!child.waitForFinished(50000)) QFAIL(qPrintable(child_report(child)));
        const QString report = child_report(child);
        QVERIFY2(child.exitStatus() == QProcess::CrashExit, qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("Division flottante par zéro")),
                 qPrintable(report));
        QVERIFY2(!report.contains(QStringLiteral("went on")), qPrintable(report));
    }
};

int ruxamo::test::run_quit_tests(int argc, char** argv) {
    quit_test tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "quit_test.moc"
