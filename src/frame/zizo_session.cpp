/*
 * Holds the one hooks object that all callers share, created empty on first use.
 */
#include "frame/zizo_session.h"

ZizoInfoHooks& zizoInfo() {
  static ZizoInfoHooks hooks;
  return hooks;
}
