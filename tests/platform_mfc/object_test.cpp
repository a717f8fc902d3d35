// Runtime classes, dynamic creation, exceptions thrown as pointers, and the collections.
#include <afx.h>
#include <gtest/gtest.h>

namespace {
// Has runtime type information but can't be created through it; the two classes below can.
class CShape : public CObject {
  DECLARE_DYNAMIC(CShape)
};
class CSquare : public CShape {
  DECLARE_DYNCREATE(CSquare)
 public:
  // The initial value shows later that dynamic creation runs the real constructor.
  int side = 4;
};
class CBlueSquare : public CSquare {
  DECLARE_DYNCREATE(CBlueSquare)
};
}  // namespace

// Defines the runtime class objects and links each to its base, which is the chain IsKindOf walks.
IMPLEMENT_DYNAMIC(CShape, CObject)
IMPLEMENT_DYNCREATE(CSquare, CShape)
IMPLEMENT_DYNCREATE(CBlueSquare, CSquare)

TEST(CRuntimeClass, KindsFollowTheClassChain) {
  CBlueSquare b;
  EXPECT_TRUE(b.IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_TRUE(b.IsKindOf(RUNTIME_CLASS(CShape)));
  EXPECT_TRUE(b.IsKindOf(RUNTIME_CLASS(CSquare)));
  EXPECT_TRUE(b.IsKindOf(RUNTIME_CLASS(CBlueSquare)));
  CSquare s;
  // The relation holds in one direction only: a base object is not of the derived kind.
  EXPECT_FALSE(s.IsKindOf(RUNTIME_CLASS(CBlueSquare)));
  EXPECT_STREQ(b.GetRuntimeClass()->m_lpszClassName, "CBlueSquare");
  EXPECT_EQ(b.GetRuntimeClass()->m_pBaseClass, RUNTIME_CLASS(CSquare));
  EXPECT_EQ(RUNTIME_CLASS(CSquare)->m_nObjectSize, (int)sizeof(CSquare));
}

TEST(CRuntimeClass, DynamicCreation) {
  // The result is typed as CObject* and belongs to the caller, who has to delete it.
  CObject* o = RUNTIME_CLASS(CBlueSquare)->CreateObject();
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(o->IsKindOf(RUNTIME_CLASS(CBlueSquare)));
  // The cast is sound because the line above would have reported another kind of object.
  EXPECT_EQ(static_cast<CSquare*>(o)->side, 4);
  // Deleting through the base pointer works because CObject has a virtual destructor.
  delete o;
  EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr);  // not dynamically creatable
  EXPECT_EQ(CRuntimeClass::FromName("CSquare"), RUNTIME_CLASS(CSquare));
  EXPECT_EQ(CRuntimeClass::FromName("CObject"), RUNTIME_CLASS(CObject));
  // An unknown name gives a null pointer and no exception.
  EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);
  CObject* byName = CRuntimeClass::CreateObject("CSquare");
  ASSERT_NE(byName, nullptr);
  EXPECT_TRUE(byName->IsKindOf(RUNTIME_CLASS(CSquare)));
  delete byName;
}

TEST(CException, ThrownAsPointersAndDeleted) {
  // Counts the handlers entered, so a throw that doesn't happen fails the test at the end.
  int caught = 0;
  try {
    // The library throws a pointer to an exception object, so the handler catches CException* and
    // not a reference.
    AfxThrowFileException(CFileException::fileNotFound, 2, "C:\\Baks\\Telvo.Tlx");
  } catch (CException* e) {
    ++caught;
    EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CFileException)));
    char text[128];
    // Set to 99 so that the 0 found afterwards must have been written by GetErrorMessage.
    UINT help = 99;
    EXPECT_TRUE(e->GetErrorMessage(text, sizeof text, &help));
    EXPECT_STREQ(text, "C:\\Baks\\Telvo.Tlx was not found.");
    EXPECT_EQ(help, 0u);
    // Room for four characters and the terminator, so the message is cut to fit.
    char tiny[5];
    e->GetErrorMessage(tiny, sizeof tiny);
    EXPECT_STREQ(tiny, "C:\\B");
    // The handler that consumes the exception must free it, and Delete leaves it to the object
    // whether it is to be freed.
    e->Delete();
  }
  try {
    AfxThrowUserException();
  } catch (CException* e) {
    ++caught;
    // Filled beforehand, so the empty string below shows that the buffer is cleared even when
    // there is no message.
    char text[16] = "x";
    EXPECT_FALSE(e->GetErrorMessage(text, sizeof text));
    EXPECT_STREQ(text, "");
    e->Delete();
  }
  EXPECT_EQ(caught, 2);
}

TEST(CException, StackObjectsAreNotDeleted) {
  // FALSE tells the object that it was not allocated with new.
  CException onStack(FALSE);
  onStack.Delete();  // must not free a stack object
  SUCCEED();
}

TEST(CList, PositionsAndOrder) {
  CPtrList list;
  int a = 1, b = 2, c = 3;
  // The position stays valid while other elements are added, so &b can be put between &a and &c
  // afterwards.
  POSITION pa = list.AddTail(&a);
  list.AddTail(&c);
  list.InsertAfter(pa, &b);
  EXPECT_EQ(list.GetCount(), 3);
  int seen[3], n = 0;
  // GetNext returns the current element and moves p on; p becomes null after the last one, which
  // ends the loop.
  for (POSITION p = list.GetHeadPosition(); p;) seen[n++] = *static_cast<int*>(list.GetNext(p));
  EXPECT_EQ(seen[0], 1);
  EXPECT_EQ(seen[1], 2);
  EXPECT_EQ(seen[2], 3);
  POSITION pb = list.Find(&b);
  ASSERT_NE(pb, nullptr);
  list.RemoveAt(pb);
  // Find compares the stored pointers, and a null result means not found.
  EXPECT_EQ(list.Find(&b), nullptr);
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetHead(), &a);
  EXPECT_EQ(list.GetTail(), &c);
  // Indices count from 0, so with two elements 1 is the tail and 2 is past the end.
  EXPECT_EQ(list.FindIndex(1), list.GetTailPosition());
  EXPECT_EQ(list.FindIndex(2), nullptr);
  // Removing an element returns the stored pointer; the integers themselves belong to the test.
  EXPECT_EQ(list.RemoveHead(), &a);
  EXPECT_EQ(list.RemoveTail(), &c);
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetHeadPosition(), nullptr);
}

TEST(CArray, GrowInsertRemove) {
  CStringArray a;
  a.Add("one");
  a.Add(CString("three"));
  a.InsertAt(1, "two");
  ASSERT_EQ(a.GetSize(), 3);
  EXPECT_EQ(a[1], "two");
  EXPECT_EQ(a.GetUpperBound(), 2);
  // The argument refers to storage that the insertion shifts or reallocates, so the value must be
  // copied before anything moves.
  a.InsertAt(0, a[2]);  // an element of the array itself
  EXPECT_EQ(a[0], "three");
  a.RemoveAt(0);
  a.RemoveAt(10);  // nothing there
  // The array is now one, two, three. The count of 100 is cut to the two elements from index 1 on.
  a.RemoveAt(1, 100);
  ASSERT_EQ(a.GetSize(), 1);
  EXPECT_EQ(a.GetAt(0), "one");
  // The array grows from one element to four, and the skipped places 1 and 2 become empty strings.
  a.SetAtGrow(3, "four");
  EXPECT_EQ(a.GetSize(), 4);
  EXPECT_TRUE(a[2].IsEmpty());
  CDWordArray d;
  d.SetSize(5);
  // SetSize fills new elements with zero.
  EXPECT_EQ(d[4], 0u);
  a.RemoveAll();
  EXPECT_EQ(a.GetSize(), 0);
}
