#pragma once
// For backends that know the device's memory better than the process can
// read it (a browser page sees only its own heap): what systemMemoryMB()
// answers from then on; 0 goes back to asking the operating system.
namespace engine {

void reportSystemMemoryMB(int megabytes);

}  // namespace engine
