#include "worldmodel/c_parse_bit.h"

void CParseBit::Clear() {
  // Behaviour comes with the CParseBit implementation.
}

bool CParseBit::Add(const unsigned char*, int) {
  // Behaviour comes with the CParseBit implementation.
  return {};
}

bool CParseBit::Get(unsigned char*, int) {
  // Behaviour comes with the CParseBit implementation.
  return {};
}

void CParseBit::Rewind() {
  // Behaviour comes with the CParseBit implementation.
}

int CParseBit::GetTotalBits() const {
  // Behaviour comes with the CParseBit implementation.
  return {};
}

unsigned char* CParseBit::GetBufHead() {
  // Behaviour comes with the CParseBit implementation.
  return {};
}

void CParseBit::TransferToChar(char*) {
  // Behaviour comes with the CParseBit implementation.
}

void CParseBit::LoadFromChar(const char*) {
  // Behaviour comes with the CParseBit implementation.
}
