// Lets a delivery's installer make its shops on the day and hour that the update test keeps (ZELTO_MADE_AT, seconds
// since 1970), whatever day they are made: the sample's rows dated relative to the day of making then lie where the
// walk that owes the jobs, and the update test after it, stand. Loaded before the C library (LD_PRELOAD) by "make".
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <sys/time.h>
#include <time.h>

typedef int (*ClockGettime)(clockid_t, struct timespec*);

static ClockGettime realClock(void) {
  static ClockGettime real;
  if (!real) real = (ClockGettime)dlsym(RTLD_NEXT, "clock_gettime");
  return real;
}

/// How far the wall clock is set off, read once.
static long shift(void) {
  static long seconds = -1;
  if (seconds == -1) {
    const char* at = getenv("ZELTO_MADE_AT");
    struct timespec now;
    realClock()(CLOCK_REALTIME, &now);
    seconds = at ? atol(at) - now.tv_sec : 0;
  }
  return seconds;
}

int clock_gettime(clockid_t id, struct timespec* ts) {
  const int result = realClock()(id, ts);
  if (result == 0 && (id == CLOCK_REALTIME || id == CLOCK_REALTIME_COARSE)) ts->tv_sec += shift();
  return result;
}

int gettimeofday(struct timeval* tv, void* zone) {
  (void)zone;
  struct timespec ts;
  const int result = clock_gettime(CLOCK_REALTIME, &ts);
  if (tv) {
    tv->tv_sec = ts.tv_sec;
    tv->tv_usec = ts.tv_nsec / 1000;
  }
  return result;
}

time_t time(time_t* t) {
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  if (t) *t = ts.tv_sec;
  return ts.tv_sec;
}
