#include "frame/zizo_session.h"

std::function<void()>& zizoInfoExit() {
  static std::function<void()> check;
  return check;
}
