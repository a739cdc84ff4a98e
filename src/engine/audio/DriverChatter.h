#pragma once
#include <string>

// Holds back what the sound libraries under SDL print to standard error while the device opens
// (ALSA writes eight lines when there is no sound card): for as long as it lives, file descriptor
// 2 goes to a temporary file. The game says in its own words whether there is sound; what was
// held back is kept for the log's debug lines. Where no temporary file can be made, standard error
// is left as it is.
class DriverChatter {
 public:
  DriverChatter();
  ~DriverChatter();
  DriverChatter(const DriverChatter&) = delete;
  DriverChatter& operator=(const DriverChatter&) = delete;

  // Gives standard error back and returns what was written to it meanwhile.
  std::string Release();

 private:
  int _saved = -1;
  void* _file = nullptr;  // FILE*
};
