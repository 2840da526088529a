#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace setupdesk::ui::test {

template <class Condition>
bool WaitFor(Condition condition) {
  QDeadlineTimer deadline(1000);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

}  // namespace setupdesk::ui::test
