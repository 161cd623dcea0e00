#pragma once

// Where a sector of the weighted ring starts and the weight up to the next
// delimiter.
class SectorDelimiter {
 public:
  float angle = 0;
  float weight = 0;
  SectorDelimiter* next = nullptr;

  void reset();
  void init(float agl, float w, SectorDelimiter* pnext);
  float nextangle() const;
};

// Weights over the circle of directions, as a list of delimiters ordered by
// angle from -180 to 180, drawn from a fixed pool.
class WeightedRing {
 public:
  static constexpr int kPoolSize = 50;

  SectorDelimiter storage[kPoolSize];
  int curunits = 0;
  SectorDelimiter* headunit = nullptr;
  SectorDelimiter* tailunit = nullptr;

  // A ring of weight 0 everywhere.
  WeightedRing() { Reset(); }
  // The delimiters point into the ring's own pool.
  WeightedRing(const WeightedRing&) = delete;
  WeightedRing& operator=(const WeightedRing&) = delete;
  virtual ~WeightedRing() = default;
  virtual float Getscale(float s_angle, float e_angle);

  void Reset();
  void Insert(float angle, float spanangle, float weight);
  void InsertSection(float s_angle, float e_angle, float weight);
  float GetTotalWeight();
  SectorDelimiter* Findunit(float angle);
  SectorDelimiter* CreateSector();
  void Insertfollow(SectorDelimiter* unit, float agl, float w);

 private:
  // Raises the weight of [sangle, eangle] (no wrap) to at least weight.
  void insertUnit(float sangle, float eangle, float weight);
};
